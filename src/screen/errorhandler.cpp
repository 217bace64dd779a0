/*
 * Turns an exception into a shown message: with a mapping installed, its text goes out as a plain
 * message; otherwise the error's own text fills an error dialog under the application's title.
 */
#include "screen/errorhandler.h"

#include "screen/messages.h"
#include "db/errors.h"

namespace screen {

QString ErrorHandler::messageFor(const std::exception& error) const
{
    if (m_mapping)
        return m_mapping->message(error);
    // An AppError supplies its own text; any other exception falls back to what().
    if (const auto* app = dynamic_cast<const db::AppError*>(&error))
        return app->text();
    return QString::fromUtf8(error.what());
}

void ErrorHandler::handle(const std::exception& error, QWidget* parent)
{
    const QString text = messageFor(error);
    if (m_mapping)
        m_messages->plain(text, parent);
    else
        m_messages->dialog(text, Messages::applicationTitle(), MessageKind::Error, Buttons::Ok, parent);
}

bool ErrorHandler::guard(const std::function<void()>& f, QWidget* parent)
{
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        handle(e, parent);
        return false;
    }
}

} // namespace screen
