/*
 * Holds the state shared by every caller-ID source and turns each change into signals. Each setter
 * emits only when the value really changes, and losing the connection also clears started.
 */
#include "calls/callerid/calleridsource.h"

namespace calls {

void CallerIdSource::setConnected(bool connected)
{
    if (m_connected == connected)
        return;
    m_connected = connected;
    if (!connected)
        m_started = false;
    emit connectedChanged(connected);
    emit statusChanged();
}

void CallerIdSource::setStarted(bool started)
{
    if (m_started == started)
        return;
    m_started = started;
    if (started) {
        // A successful start clears the previous error.
        m_lastError.clear();
        emit this->started();
    }
    emit statusChanged();
}

void CallerIdSource::setLastLine(const QByteArray& line)
{
    // Only the first 200 bytes are kept, and non-printable characters show as '?'.
    QString text = QString::fromLatin1(line.left(200));
    for (QChar& c : text)
        if (!c.isPrint())
            c = QLatin1Char('?');
    if (text == m_lastLine)
        return;
    m_lastLine = text;
    emit statusChanged();
}

void CallerIdSource::reportError(const QString& message)
{
    m_lastError = message;
    emit errorOccurred(message);
    emit statusChanged();
}

void CallerIdSource::deliver(CallerIdCall call)
{
    // A call with no receive time is stamped with this computer's current local time.
    if (!call.receivedAt.isValid())
        call.receivedAt = QDateTime::currentDateTime();
    emit callReceived(call);
}

} // namespace calls
