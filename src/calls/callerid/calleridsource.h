#pragma once
// A caller-ID source: anything that reports incoming calls (a modem, a network caller-ID
// server, the local socket of "teravel --call"). It delivers the two events the program
// relies on, a call and "started", on the thread that runs the program, one at a time.
#include "calls/callerid/calleridcall.h"

#include <QDateTime>
#include <QObject>

namespace calls {

class CallerIdSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Begins listening (opening the port, connecting, ...). Failures are reported through
    // errorOccurred and retried by the source itself.
    virtual void start() = 0;
    virtual void stop() = 0;
    // "modem", "network" or "local".
    virtual QString kind() const = 0;
    // What it is reached by: a device path, a server's host:port; empty when nothing.
    virtual QString device() const { return {}; }

    // Connected to the unit (port open, server connected, socket listening).
    bool isConnected() const { return m_connected; }
    // The unit has reported that it listens (the modem answered OK, the server accepted us).
    bool isStarted() const { return m_started; }
    // The last line the unit sent, for the device status.
    QString lastLine() const { return m_lastLine; }
    QString lastError() const { return m_lastError; }

signals:
    void callReceived(const calls::CallerIdCall& call);
    void started();
    void connectedChanged(bool connected);
    void errorOccurred(const QString& message);
    // Anything shown in the device status changed.
    void statusChanged();

protected:
    void setConnected(bool connected);
    void setStarted(bool started);
    void setLastLine(const QByteArray& line);
    void reportError(const QString& message);
    void deliver(CallerIdCall call);

private:
    bool m_connected = false;
    bool m_started = false;
    QString m_lastLine;
    QString m_lastError;
};

} // namespace calls
