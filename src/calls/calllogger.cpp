#include "calls/calllogger.h"

#include "calls/callerid/backoff.h"
#include "calls/calleridsettings.h"
#include "calls/callspool.h"
#include "calls/callwriter.h"

#include <QLockFile>
#include <QPointer>
#include <QThread>
#include <atomic>

namespace calls {

// ---------------------------------------------------------------- the input thread

// Runs the sources and spools every call they report, the moment it arrives.
class CallInput : public QObject {
public:
    CallInput(CallLogger* logger, CallWorker* worker, const QString& spoolPath)
        : m_logger(logger), m_worker(worker), m_spool(spoolPath)
    {
    }

    void setPrimary(const CallLogger::SourceFactory& make)
    {
        if (m_primary) {
            m_primary->stop();
            delete m_primary;
        }
        m_primary = make ? make() : nullptr;
        if (m_primary) {
            watch(m_primary);
            connect(m_primary, &CallerIdSource::statusChanged, this, [this] { publish(false); });
            connect(m_primary, &CallerIdSource::started, this, [this] { publish(true); });
            if (m_running)
                m_primary->start();
        }
        publish(false);
    }

    void addSource(const CallLogger::SourceFactory& make)
    {
        if (CallerIdSource* s = make()) {
            watch(s);
            connect(s, &CallerIdSource::statusChanged, this, [this] { publish(false); });
            m_others.append(s);
            if (m_running)
                s->start();
        }
    }

    void startAll()
    {
        m_running = true;
        if (m_primary)
            m_primary->start();
        for (const auto& s : std::as_const(m_others))
            if (s)
                s->start();
        publish(false);
    }

    void take(const CallerIdCall& call);

private:
    void watch(CallerIdSource* source)
    {
        source->setParent(this);
        connect(source, &CallerIdSource::callReceived, this, &CallInput::take);
    }

    void publish(bool justStarted)
    {
        DeviceStatus s;
        if (m_primary) {
            s.sourceKind = m_primary->kind();
            s.device = m_primary->device();
            s.connected = m_primary->isConnected();
            s.started = m_primary->isStarted();
            s.lastLine = m_primary->lastLine();
            s.lastError = m_primary->lastError();
        }
        for (const auto& other : std::as_const(m_others))
            if (s.lastError.isEmpty() && other)
                s.lastError = other->lastError();
        QMetaObject::invokeMethod(m_logger, [l = m_logger, s, justStarted] { l->sourceState(s, justStarted); },
                                  Qt::QueuedConnection);
    }

    CallLogger* m_logger;
    CallWorker* m_worker;
    CallSpool m_spool;
    QPointer<CallerIdSource> m_primary;
    QList<QPointer<CallerIdSource>> m_others;
    bool m_running = false;
};

// ---------------------------------------------------------------- the log thread

// Writes the spooled calls into the call log over a connection of its own, made and ended on
// its thread.
class CallWorker : public QObject {
public:
    CallWorker(CallLogger* logger, const db::ConnectionSettings& settings, const QString& spoolPath)
        : m_logger(logger), m_settings(settings), m_spool(spoolPath), m_retry(new QTimer(this))
    {
        m_retry->setSingleShot(true);
        connect(m_retry, &QTimer::timeout, this, &CallWorker::pass);
    }

    // Any thread: a pass soon. Requests made while one waits to run make no further pass.
    void wake()
    {
        if (!m_queued.exchange(true))
            QMetaObject::invokeMethod(this, [this] { pass(); }, Qt::QueuedConnection);
    }

    void keep(const SpooledCall& call) { m_unsaved.append(call); }
    void setRetryRange(int firstMs, int maxMs) { m_backoff.setRange(firstMs, maxMs); }

    void pass()
    {
        m_queued = false;
        m_retry->stop();
        if (!m_connection) {
            static std::atomic<int> serial{0};
            m_connection = std::make_unique<db::Connection>(QStringLiteral("CallLogger-%1").arg(++serial));
            m_connection->open(m_settings); // on failure the first statement reports it
        }
        CallWriter writer(*m_connection, m_spool);
        const CallWriter::Pass r = writer.logWaiting(&m_unsaved);
        if (r.waiting > 0)
            m_retry->start(m_backoff.next());
        else
            m_backoff.reset();
        if (CallLogger* l = m_logger.load())
            QMetaObject::invokeMethod(l, [l, r] { l->written(r.logged, r.waiting, r.problem); }, Qt::QueuedConnection);
    }

    // The logger is going: nothing is reported to it any more.
    void forget() { m_logger = nullptr; }

private:
    std::atomic<CallLogger*> m_logger;
    db::ConnectionSettings m_settings;
    std::unique_ptr<db::Connection> m_connection;
    CallSpool m_spool;
    QList<SpooledCall> m_unsaved; // calls the spool file could not take
    QTimer* m_retry;
    Backoff m_backoff{2000, 60000};
    std::atomic<bool> m_queued{false};
};

void CallInput::take(const CallerIdCall& call)
{
    const SpooledCall entry = SpooledCall::arrived(call);
    QString error;
    if (!m_spool.append(entry, &error)) {
        // Kept in memory by the log thread and written from there.
        QMetaObject::invokeMethod(m_worker, [w = m_worker, entry] { w->keep(entry); }, Qt::QueuedConnection);
    }
    QMetaObject::invokeMethod(
        m_logger, [l = m_logger, n = call.number, at = entry.receivedAt, error] { l->arrived(n, at, error); },
        Qt::QueuedConnection);
    m_worker->wake();
}

// ---------------------------------------------------------------- the logger

CallLogger::CallLogger(const db::ConnectionSettings& database, const QString& spoolPath, QObject* parent)
    : QObject(parent), m_spoolPath(spoolPath), m_inputThread(new QThread), m_logThread(new QThread)
{
    m_inputThread->setObjectName(QStringLiteral("call input"));
    m_logThread->setObjectName(QStringLiteral("call log"));
    m_worker = new CallWorker(this, database, spoolPath);
    m_input = new CallInput(this, m_worker, spoolPath);
    m_worker->moveToThread(m_logThread);
    m_input->moveToThread(m_inputThread);
    // Each ends on its own thread, with its sources and its connection.
    connect(m_logThread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_inputThread, &QThread::finished, m_input, &QObject::deleteLater);
    m_logThread->start();
    m_inputThread->start();

    m_waiting = CallSpool(spoolPath).count();
    m_standbyRetry.setInterval(2000);
    connect(&m_standbyRetry, &QTimer::timeout, this, [this] {
        if (takeDeskLock())
            listen();
    });
}

CallLogger::~CallLogger()
{
    m_inputThread->quit();
    m_inputThread->wait();
    delete m_inputThread;
    m_worker->forget();
    m_logThread->quit();
    // A statement on a hung server can hold the log thread until its timeout; the calls are in
    // the spool, so a program that ends does not wait for it.
    if (m_logThread->wait(3000))
        delete m_logThread;
    else
        qWarning("call log: the database did not answer; the waiting calls stay in %s", qPrintable(m_spoolPath));
}

void CallLogger::setDeskLock(const QString& path)
{
    m_deskLockPath = path;
}

void CallLogger::setPrimarySource(SourceFactory make)
{
    QMetaObject::invokeMethod(m_input, [in = m_input, make] { in->setPrimary(make); }, Qt::QueuedConnection);
}

void CallLogger::useSettings(const CallerIdSettings& settings)
{
    setPrimarySource([settings] { return createCallerIdSource(settings); });
}

void CallLogger::addSource(SourceFactory make)
{
    QMetaObject::invokeMethod(m_input, [in = m_input, make] { in->addSource(make); }, Qt::QueuedConnection);
}

void CallLogger::setRetryRange(int firstMs, int maxMs)
{
    QMetaObject::invokeMethod(m_worker, [w = m_worker, firstMs, maxMs] { w->setRetryRange(firstMs, maxMs); },
                              Qt::QueuedConnection);
}

void CallLogger::receive(const CallerIdCall& call)
{
    QMetaObject::invokeMethod(m_input, [in = m_input, call] { in->take(call); }, Qt::QueuedConnection);
}

bool CallLogger::takeDeskLock()
{
    if (m_deskLockPath.isEmpty())
        return true;
    if (!m_deskLock) {
        m_deskLock = std::make_unique<QLockFile>(m_deskLockPath);
        m_deskLock->setStaleLockTime(0); // held for the program's life; stale only when its program is gone
    }
    if (m_deskLock->tryLock(0))
        return true;
    qint64 pid = 0;
    QString host, app;
    m_deskLock->getLockInfo(&pid, &host, &app);
    const QString text =
        QStringLiteral("Bu masada çağrıları başka bir program dinliyor (süreç %1); bu program o kapanınca dinlemeye başlar.")
            .arg(pid);
    if (!m_standby || text != m_standbyText) {
        m_standby = true;
        m_standbyText = text;
        emit statusChanged();
    }
    return false;
}

void CallLogger::start()
{
    m_wanted = true;
    if (takeDeskLock())
        listen();
    else
        m_standbyRetry.start();
}

void CallLogger::listen()
{
    m_standbyRetry.stop();
    m_standby = false;
    m_standbyText.clear();
    if (!m_listening) {
        m_listening = true;
        QMetaObject::invokeMethod(m_input, [in = m_input] { in->startAll(); }, Qt::QueuedConnection);
        m_worker->wake();
    }
    emit statusChanged();
}

DeviceStatus CallLogger::status() const
{
    DeviceStatus s = m_source;
    for (const QString& problem : {m_writeProblem, m_spoolError, m_standbyText})
        if (!problem.isEmpty())
            s.lastError = problem;
    s.lastCallAt = m_lastCallAt;
    s.lastNumber = m_lastNumber;
    s.waitingCalls = m_waiting;
    s.spoolPath = m_spoolPath;
    return s;
}

void CallLogger::sourceState(const DeviceStatus& s, bool justStarted)
{
    m_source = s;
    if (justStarted)
        emit started();
    emit statusChanged();
}

void CallLogger::arrived(const QString& number, const QDateTime& at, const QString& spoolError)
{
    m_lastNumber = number;
    m_lastCallAt = at;
    m_spoolError = spoolError;
    ++m_waiting;
    emit callReceived(number);
    emit statusChanged();
}

void CallLogger::written(const QList<int>& logged, int waiting, const QString& problem)
{
    m_waiting = waiting;
    m_writeProblem = problem;
    emit statusChanged();
    for (int id : logged)
        emit callLogged(id);
}

} // namespace calls
