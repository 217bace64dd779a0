#pragma once
// Messages shown to the operator: the plain message (a text under the application's title, with
// OK) and the titled dialog (a text, a title, a kind and OK or Yes/No, returning the answer).
// Every screen shows them through one Messages object handed out by the Registry, so tests can
// put ScriptedMessages in its place.
#include <QString>

class QWidget;

namespace screen {

enum class MessageKind { Error, Warning, Information, Confirmation };
// YesNoDefaultNo: Yes and No with No as the default answer (questions that delete or discard).
enum class Buttons { Ok, YesNo, YesNoDefaultNo };
enum class Answer { Ok, Yes, No };

class Messages {
public:
    virtual ~Messages() = default;

    // A text and an OK button, titled with the application's title.
    virtual void plain(const QString& text, QWidget* parent = nullptr);
    // A text, a title, a kind and a set of buttons; returns the button pressed (closing the
    // dialog without a button counts as No, or as OK for a dialog with OK only).
    virtual Answer dialog(const QString& text, const QString& title, MessageKind kind, Buttons buttons = Buttons::Ok,
                          QWidget* parent = nullptr);

    // A confirmation with Yes and No: true when the answer is Yes.
    bool confirm(const QString& text, const QString& title, QWidget* parent = nullptr)
    {
        return dialog(text, title, MessageKind::Confirmation, Buttons::YesNo, parent) == Answer::Yes;
    }
    // The same, with No as the default answer: Enter alone never confirms.
    bool confirmDefaultNo(const QString& text, const QString& title, QWidget* parent = nullptr)
    {
        return dialog(text, title, MessageKind::Confirmation, Buttons::YesNoDefaultNo, parent) == Answer::Yes;
    }

    // The application's title, used for plain messages.
    static QString applicationTitle();
};

} // namespace screen
