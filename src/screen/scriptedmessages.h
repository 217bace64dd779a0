#pragma once
// Messages for tests: nothing is shown; every message is recorded, and questions take their
// answers from a queue (No when the queue is empty, so an unexpected question never confirms
// anything).
#include "screen/messages.h"

#include <QList>
#include <QQueue>

namespace screen {

class ScriptedMessages : public Messages {
public:
    struct Shown {
        QString text;
        QString title;          // the application's title for plain messages
        MessageKind kind = MessageKind::Information;
        Buttons buttons = Buttons::Ok;
        bool plain = false;
        Answer answer = Answer::Ok;
    };

    void plain(const QString& text, QWidget* parent = nullptr) override;
    Answer dialog(const QString& text, const QString& title, MessageKind kind, Buttons buttons = Buttons::Ok,
                  QWidget* parent = nullptr) override;

    // The answer to the next Yes/No question.
    void answerNext(Answer answer) { m_answers.enqueue(answer); }
    void answerYes() { answerNext(Answer::Yes); }
    void answerNo() { answerNext(Answer::No); }

    const QList<Shown>& shown() const { return m_shown; }
    int count() const { return int(m_shown.size()); }
    // The text of the last message, or an empty text when none was shown.
    QString last() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }
    const Shown& lastShown() const { return m_shown.last(); }
    QStringList texts() const;
    // Forgets what was shown and the answers still queued.
    void clear();

private:
    QList<Shown> m_shown;
    QQueue<Answer> m_answers;
};

} // namespace screen
