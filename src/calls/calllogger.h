#pragma once
// The call logger: created once when the program starts and listening from then on, it takes
// the calls of the caller-ID sources and writes each exactly once into the call log (table
// calling). The shell provides it to the screens through the registry; every monitoring screen
// connects to callLogged and re-reads.
//
// Three threads of its own keep the calls moving whatever the window, the disk or the database
// does:
// - the input thread runs the sources (modem, network server, local socket) and hands every
//   call on, with an id of its own, the moment it arrives;
// - the spool thread writes it to the local spool file (synced), and takes it off once logged;
// - the log thread, with a database connection of its own (never the screens' one), writes each
//   call into the call log (CallWriter) as it arrives, side by side with its spool line, and the
//   calls that wait in the spool, trying again with a growing pause while the database cannot
//   take them.
// A hung server or a screen waiting on the database therefore holds up neither the reading of
// caller-ID input nor the spooling of a call, and a slow disk does not hold up the logging. The signals reach the logger's own thread (the
// window's in the program) queued.
//
// One program per desk listens: with a desk lock set, a second program of the same user finds
// the lock held, does not listen (it says so in status()) and takes over when the first ends.
#include "calls/callerid/calleridsource.h"
#include "calls/devicestatus.h"
#include "db/connection.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class QThread;

namespace calls {

struct CallerIdSettings;
class CallInput;
class CallWorker;
class DeskLock;
class SpoolWriter;

class CallLogger : public QObject {
    Q_OBJECT
public:
    // Makes a source on the input thread; nullptr for none.
    using SourceFactory = std::function<CallerIdSource*()>;

    // database: where the logger's own connection goes (the program's connection settings).
    CallLogger(const db::ConnectionSettings& database, const QString& spoolPath, QObject* parent = nullptr);
    ~CallLogger() override;

    // Listen only while holding this lock file (see above). Before start().
    void setDeskLock(const QString& path);
    // The configured source: its state is the device status. Replaces (and ends) the one before.
    void setPrimarySource(SourceFactory make);
    // The source the settings choose (not stored; see applyCallerIdSettings).
    void useSettings(const CallerIdSettings& settings);
    // A further source whose calls are logged too (the local socket of "teravel --call").
    void addSource(SourceFactory make);
    // Starts the sources (once the desk lock is held) and logs what waits in the spool.
    void start();
    // The first pause before trying the database again, and the longest (milliseconds).
    void setRetryRange(int firstMs, int maxMs);

    // Hands a call in as a source would. Any thread.
    void receive(const CallerIdCall& call);

    // The configured source has reported that it listens.
    bool isStarted() const { return m_source.started; }
    // Another program of this desk listens; this one waits for it to end.
    bool isStandby() const { return m_standby; }
    DeviceStatus status() const;
    const QString& lastNumber() const { return m_lastNumber; }
    // Calls in the spool, not yet in the call log.
    int waitingCalls() const { return m_waiting; }
    const QString& spoolPath() const { return m_spoolPath; }

signals:
    // A call was written to the call log (also one that had waited).
    void callLogged(int id);
    // A call came in; number is the calling number as the unit delivered it (empty when the
    // unit gave none). Sent before the call is logged.
    void callReceived(const QString& number);
    // The configured source reported that it listens.
    void started();
    void statusChanged();

private:
    friend class CallInput;
    friend class CallWorker;
    friend class SpoolWriter;
    bool takeDeskLock();
    void listen();
    // From the threads, on this object's thread.
    void sourceState(const DeviceStatus& s, bool justStarted);
    void arrived(const QString& number, const QDateTime& at);
    void spoolWritten(const QString& error); // empty: the spool took the call
    void written(const QList<int>& logged, int waiting, const QString& problem);

    QString m_spoolPath;
    QThread* m_inputThread;
    QThread* m_spoolThread;
    QThread* m_logThread;
    CallInput* m_input;
    SpoolWriter* m_writer;
    CallWorker* m_worker;

    QString m_deskLockPath;
    std::unique_ptr<DeskLock> m_deskLock;
    QTimer m_standbyRetry;
    bool m_wanted = false;    // start() was called
    bool m_listening = false;
    bool m_standby = false;
    QString m_standbyText;

    DeviceStatus m_source;    // the configured source's part of the status
    QString m_lastNumber;
    QDateTime m_lastCallAt;
    QString m_spoolError;
    QString m_writeProblem;
    int m_waiting = 0;
};

} // namespace calls
