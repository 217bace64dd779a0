#include "calls/calllogger.h"

#include "calls/callerid/backoff.h"
#include "calls/calleridsettings.h"
#include "calls/callspool.h"
#include "calls/callwriter.h"
#include "calls/desklock.h"

#include <QMutex>
#include <QPointer>
#include <QThread>
#include <algorithm>
#include <atomic>

namespace calls {

// ---------------------------------------------------------------- the spool thread

// Writes each call's spool line (synced) and takes the lines of logged calls off, in the order
// asked: a call's line is always asked for before anyone can ask to take it off. A thread of its
// own, so that a slow disk holds up neither the reading of caller-ID input nor the logging.
class SpoolWriter : public QObject {
public:
    SpoolWriter(CallLogger* logger, CallWorker* worker, const QString& spoolPath)
        : m_logger(logger), m_worker(worker), m_spool(spoolPath)
    {
    }

    void append(const SpooledCall& call);
    // Takes a logged call's line off the spool (nothing when it was never written).
    void takeOff(const QString& id)
    {
        QString error;
        if (!m_spool.remove(id, &error))
            QMetaObject::invokeMethod(m_logger, [l = m_logger, error] { l->spoolWritten(error); }, Qt::QueuedConnection);
    }

private:
    CallLogger* m_logger;
    CallWorker* m_worker;
    CallSpool m_spool;
};

// ---------------------------------------------------------------- the input thread

// Runs the sources and hands every call they report on, the moment it arrives, with an id of
// its own: to the spool thread and the log thread at once.
class CallInput : public QObject {
public:
    CallInput(CallLogger* logger, CallWorker* worker, SpoolWriter* writer)
        : m_logger(logger), m_worker(worker), m_writer(writer)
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
    SpoolWriter* m_writer;
    QPointer<CallerIdSource> m_primary;
    QList<QPointer<CallerIdSource>> m_others;
    bool m_running = false;
};

// ---------------------------------------------------------------- the log thread

// Writes the calls into the call log over a connection of its own, made and ended on its thread.
//
// A call that has just arrived is handed over at once, while the spool thread writes its line,
// and the two run side by side: the call is safe as soon as either its line is synced or its row
// committed. When nothing else waits, it is logged straight away (logArrived); otherwise a pass
// logs every waiting call, oldest first. The spool thread reports when the line is written
// (spooled): a call not logged yet then waits in the file, one the file could not take waits in
// memory. A call logged from memory has its line taken off by the spool thread, after writing it
// (the two come in that order on its queue).
class CallWorker : public QObject {
public:
    CallWorker(CallLogger* logger, const db::ConnectionSettings& settings, const QString& spoolPath)
        : m_logger(logger), m_settings(settings), m_spool(spoolPath), m_retry(new QTimer(this))
    {
        m_retry->setSingleShot(true);
        connect(m_retry, &QTimer::timeout, this, &CallWorker::pass);
    }

    void setWriter(SpoolWriter* writer) { m_writer = writer; }
    // Any thread: the spool thread is ending; lines not yet taken off stay in the spool (the
    // next start finds their calls logged).
    void forgetWriter()
    {
        QMutexLocker lock(&m_writerLock);
        m_writer = nullptr;
    }

    // Any thread: a pass soon. Requests made while one waits to run make no further pass.
    void wake()
    {
        if (!m_queued.exchange(true))
            QMetaObject::invokeMethod(this, [this] { pass(); }, Qt::QueuedConnection);
    }

    void setRetryRange(int firstMs, int maxMs) { m_backoff.setRange(firstMs, maxMs); }

    // A call that has just arrived; its spool line is being written.
    void arrived(const SpooledCall& call)
    {
        m_memory.append(call);
        if (m_inSpool != 0 || m_memory.size() > 1 || m_queued || m_retry->isActive()) {
            wake(); // others wait: this one after them
            return;
        }
        CallWriter writer(connection(), m_spool);
        done(writer.logArrived(&m_memory), {call.id});
    }

    // The input thread has written the call's spool line (ok) or could not.
    void spooled(const QString& id, bool ok)
    {
        const auto it = std::find_if(m_memory.begin(), m_memory.end(), [&id](const SpooledCall& c) { return c.id == id; });
        if (ok && it != m_memory.end()) {
            m_memory.erase(it); // waits in the file now
            if (m_inSpool >= 0)
                ++m_inSpool;
        }
    }

    void pass()
    {
        m_queued = false;
        m_retry->stop();
        QStringList fromMemory;
        for (const SpooledCall& c : std::as_const(m_memory))
            fromMemory << c.id;
        if (!m_connection && m_memory.isEmpty()) {
            // Nothing waits (the program starts with an empty spool): the connection is opened
            // for the first call, not on the way to the login window.
            int unreadable = 0;
            if (m_spool.entries(&unreadable).isEmpty() && unreadable == 0) {
                m_inSpool = 0;
                done({}, fromMemory);
                return;
            }
        }
        CallWriter writer(connection(), m_spool);
        const CallWriter::Pass r = writer.logWaiting(&m_memory);
        m_inSpool = r.inSpool;
        // The note on unreadable lines stays until a pass finds none.
        m_spoolNote = r.problem.contains(QStringLiteral("okunamayan")) ? r.problem : QString();
        done(r, fromMemory);
    }

    // The logger is going: nothing is reported to it any more.
    void forget() { m_logger = nullptr; }

private:
    db::Connection& connection()
    {
        if (!m_connection) {
            static std::atomic<int> serial{0};
            m_connection = std::make_unique<db::Connection>(QStringLiteral("CallLogger-%1").arg(++serial));
            m_connection->open(m_settings); // on failure the first statement reports it
        }
        return *m_connection;
    }

    // Reports the outcome; the calls of fromMemory that are logged now have their lines taken off
    // the spool by the spool thread, once written.
    void done(CallWriter::Pass r, const QStringList& fromMemory)
    {
        if (r.waiting > 0)
            m_retry->start(m_backoff.next());
        else
            m_backoff.reset();
        if (r.problem.isEmpty())
            r.problem = m_spoolNote;
        if (CallLogger* l = m_logger.load())
            QMetaObject::invokeMethod(l, [l, r] { l->written(r.logged, r.waiting, r.problem); }, Qt::QueuedConnection);
        for (const QString& id : fromMemory)
            if (std::none_of(m_memory.cbegin(), m_memory.cend(), [&id](const SpooledCall& c) { return c.id == id; }))
                takeOff(id);
    }

    void takeOff(const QString& id);

    std::atomic<CallLogger*> m_logger;
    QMutex m_writerLock;
    SpoolWriter* m_writer = nullptr;
    db::ConnectionSettings m_settings;
    std::unique_ptr<db::Connection> m_connection;
    CallSpool m_spool;
    QList<SpooledCall> m_memory; // calls not in the spool file: arriving, or the file could not take them
    int m_inSpool = -1;          // waiting calls in the spool file; -1 before the first pass
    QString m_spoolNote;
    QTimer* m_retry;
    Backoff m_backoff{2000, 60000};
    std::atomic<bool> m_queued{false};
};

void CallWorker::takeOff(const QString& id)
{
    QMutexLocker lock(&m_writerLock);
    if (m_writer)
        QMetaObject::invokeMethod(m_writer, [w = m_writer, id] { w->takeOff(id); }, Qt::QueuedConnection);
}

void SpoolWriter::append(const SpooledCall& call)
{
    QString error;
    const bool ok = m_spool.append(call, &error);
    QMetaObject::invokeMethod(m_worker, [w = m_worker, id = call.id, ok] { w->spooled(id, ok); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(m_logger, [l = m_logger, error] { l->spoolWritten(error); }, Qt::QueuedConnection);
}

void CallInput::take(const CallerIdCall& call)
{
    const SpooledCall entry = SpooledCall::arrived(call);
    // The screens hear of the call; its line is written and the call logged side by side (the
    // line asked for first, so that it is on the spool thread's queue before any removal).
    QMetaObject::invokeMethod(
        m_logger, [l = m_logger, n = call.number, at = entry.receivedAt] { l->arrived(n, at); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(m_writer, [w = m_writer, entry] { w->append(entry); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(m_worker, [w = m_worker, entry] { w->arrived(entry); }, Qt::QueuedConnection);
}

// ---------------------------------------------------------------- the logger

CallLogger::CallLogger(const db::ConnectionSettings& database, const QString& spoolPath, QObject* parent)
    : QObject(parent), m_spoolPath(spoolPath), m_inputThread(new QThread), m_spoolThread(new QThread),
      m_logThread(new QThread)
{
    m_inputThread->setObjectName(QStringLiteral("call input"));
    m_spoolThread->setObjectName(QStringLiteral("call spool"));
    m_logThread->setObjectName(QStringLiteral("call log"));
    m_worker = new CallWorker(this, database, spoolPath);
    m_writer = new SpoolWriter(this, m_worker, spoolPath);
    m_input = new CallInput(this, m_worker, m_writer);
    m_worker->setWriter(m_writer);
    m_worker->moveToThread(m_logThread);
    m_writer->moveToThread(m_spoolThread);
    m_input->moveToThread(m_inputThread);
    // Each ends on its own thread, with its sources, its file and its connection.
    connect(m_logThread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_spoolThread, &QThread::finished, m_writer, &QObject::deleteLater);
    connect(m_inputThread, &QThread::finished, m_input, &QObject::deleteLater);
    m_logThread->start();
    m_spoolThread->start();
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
    // Every call that came in has its line written before the spool thread ends.
    QMetaObject::invokeMethod(m_writer, [] {}, Qt::BlockingQueuedConnection);
    m_worker->forgetWriter();
    m_spoolThread->quit();
    m_spoolThread->wait();
    delete m_spoolThread;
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
    if (!m_deskLock)
        m_deskLock = std::make_unique<DeskLock>(m_deskLockPath);
    if (m_deskLock->tryLock())
        return true;
    const qint64 pid = m_deskLock->holder();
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

void CallLogger::arrived(const QString& number, const QDateTime& at)
{
    m_lastNumber = number;
    m_lastCallAt = at;
    ++m_waiting;
    emit callReceived(number);
    emit statusChanged();
}

void CallLogger::spoolWritten(const QString& error)
{
    if (error != m_spoolError) {
        m_spoolError = error;
        emit statusChanged();
    }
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
