/*
 * Records messages instead of showing them, so tests can read back what was shown and script the
 * answers to questions through the queue.
 */
#include "screen/scriptedmessages.h"

#include <QStringList>

namespace screen {

void ScriptedMessages::plain(const QString& text, QWidget*)
{
    m_shown << Shown{text, applicationTitle(), MessageKind::Information, Buttons::Ok, true, Answer::Ok};
}

Answer ScriptedMessages::dialog(const QString& text, const QString& title, MessageKind kind, Buttons buttons, QWidget*)
{
    Answer a = Answer::Ok;
    // An Ok-only box takes no queued answer; any other set of buttons takes the next one, or No
    // once the queue is empty.
    if (buttons != Buttons::Ok)
        a = m_answers.isEmpty() ? Answer::No : m_answers.dequeue();
    m_shown << Shown{text, title, kind, buttons, false, a};
    return a;
}

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const Shown& s : m_shown)
        out << s.text;
    return out;
}

void ScriptedMessages::clear()
{
    m_shown.clear();
    m_answers.clear();
}

} // namespace screen
