#pragma once
// The application-wide error handler: every error that no screen catches ends here. By default
// it shows the error's own text in an error message box; a screen with a MyException mapping
// installs it when shown, and it stays in force (also after that screen closes) until another
// screen installs its own. After the message the failed operation is simply abandoned.
#include "screen/myexception.h"

#include <QString>
#include <exception>
#include <functional>
#include <optional>

class QWidget;

namespace screen {

class Messages;

class ErrorHandler {
public:
    explicit ErrorHandler(Messages& messages) : m_messages(&messages) {}

    void setMessages(Messages& messages) { m_messages = &messages; }

    // Shows the message for an error under the mapping in force.
    void handle(const std::exception& error, QWidget* parent = nullptr);
    // The text that handle() would show.
    QString messageFor(const std::exception& error) const;

    void install(const MyException& mapping) { m_mapping = mapping; }
    void restoreDefault() { m_mapping.reset(); }
    bool isDefault() const { return !m_mapping.has_value(); }
    const std::optional<MyException>& mapping() const { return m_mapping; }

    // Runs f; an error it throws is shown here instead of going further. Returns false when
    // f failed.
    bool guard(const std::function<void()>& f, QWidget* parent = nullptr);

private:
    Messages* m_messages;
    std::optional<MyException> m_mapping;
};

} // namespace screen
