#include "calls/calllogger.h"

#include "calls/phonenumber.h"
#include "db/connection.h"
#include "db/errors.h"

#include <QUuid>

namespace calls {

namespace {

CallLogger* g_instance = nullptr;

const QString kWaiting = QStringLiteral("Beklemede");
const QString kUnknownSubscriber = QStringLiteral("Tanımsız Abone");

// One indexed lookup per column, in the order telefon, telefon2, gsm; the first customer
// found (lowest Aboneno) of the first column that has one.
const QString kMatchSql = QStringLiteral(
    "SELECT Aboneno FROM ("
    "(SELECT Aboneno, 1 AS k FROM cari WHERE telefon = ? ORDER BY Aboneno LIMIT 1)"
    " UNION ALL (SELECT Aboneno, 2 FROM cari WHERE telefon2 = ? ORDER BY Aboneno LIMIT 1)"
    " UNION ALL (SELECT Aboneno, 3 FROM cari WHERE gsm = ? ORDER BY Aboneno LIMIT 1)"
    ") m ORDER BY k LIMIT 1");

const QString kInsertSql = QStringLiteral(
    "INSERT INTO calling (Tarih, Saat, Islem, Aciklama, CallerID, AboneNo) VALUES (?, ?, ?, ?, ?, ?)");

QVariant nullable(const std::optional<qint64>& v)
{
    return v ? QVariant(*v) : QVariant(QMetaType::fromType<qint64>());
}

} // namespace

CallLogger::CallLogger(db::Connection& connection, const QString& spoolPath, QObject* parent)
    : QObject(parent), m_connection(connection), m_spool(spoolPath)
{
    g_instance = this;
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, [this] { replaySpool(); });
    int unreadable = 0;
    m_waiting = int(m_spool.entries(&unreadable).size());
    if (unreadable)
        m_lastError = QStringLiteral("Çağrı bekleme dosyasında okunamayan %1 satır var: %2").arg(unreadable).arg(spoolPath);
}

CallLogger::~CallLogger()
{
    if (g_instance == this)
        g_instance = nullptr;
}

CallLogger* CallLogger::instance() { return g_instance; }

void CallLogger::watch(CallerIdSource* source)
{
    source->setParent(this);
    connect(source, &CallerIdSource::callReceived, this, &CallLogger::CallerEkle);
    connect(source, &CallerIdSource::statusChanged, this, &CallLogger::statusChanged);
}

void CallLogger::setPrimarySource(CallerIdSource* source)
{
    if (m_primary == source)
        return;
    if (m_primary) {
        m_primary->stop();
        m_primary->deleteLater();
    }
    m_primary = source;
    if (source) {
        watch(source);
        connect(source, &CallerIdSource::started, this, &CallLogger::started);
    }
    emit statusChanged();
}

void CallLogger::addSource(CallerIdSource* source)
{
    watch(source);
    m_sources.append(source);
}

void CallLogger::start()
{
    if (m_primary)
        m_primary->start();
    for (const auto& s : std::as_const(m_sources))
        if (s)
            s->start();
    if (waitingCalls() > 0)
        replaySpool();
}

void CallLogger::setRetryRange(int firstMs, int maxMs)
{
    m_backoff.setRange(firstMs, maxMs);
}

int CallLogger::waitingCalls() const
{
    return m_waiting + int(m_unsaved.size());
}

DeviceStatus CallLogger::status() const
{
    DeviceStatus s;
    if (m_primary) {
        s.sourceKind = m_primary->kind();
        s.connected = m_primary->isConnected();
        s.started = m_primary->isStarted();
        s.lastLine = m_primary->lastLine();
        s.lastError = m_primary->lastError();
    }
    if (!m_lastError.isEmpty())
        s.lastError = m_lastError;
    s.lastCallAt = m_lastCallAt;
    s.lastNumber = m_lastNumber;
    s.waitingCalls = waitingCalls();
    s.spoolPath = m_spool.path();
    return s;
}

void CallLogger::setError(const QString& text)
{
    m_lastError = text;
    emit statusChanged();
}

CallLogger::Match CallLogger::match(const QString& number)
{
    Match m;
    m.callerId = callerIdValue(number);
    if (m.callerId) {
        const QVariant n(*m.callerId);
        const QVariant found = m_connection.scalar(kMatchSql, {n, n, n});
        if (found.isValid() && !found.isNull())
            m.aboneNo = found.toLongLong();
    }
    return m;
}

int CallLogger::insertCall(const Match& m, const QDateTime& at)
{
    const QTime t = at.time();
    QSqlQuery q = m_connection.exec(kInsertSql, {at.date(), QTime(t.hour(), t.minute(), t.second()), kWaiting,
                                                 m.aboneNo ? QVariant(QMetaType::fromType<QString>()) : QVariant(kUnknownSubscriber),
                                                 nullable(m.callerId), m.aboneNo});
    const QVariant id = q.lastInsertId();
    if (id.isValid())
        return id.toInt();
    return m_connection.scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toInt();
}

int CallLogger::CallerEkle(const CallerIdCall& call)
{
    m_lastNumber = call.number;
    m_lastCallAt = call.receivedAt.isValid() ? call.receivedAt : QDateTime::currentDateTime();
    emit callReceived(call.number);
    emit statusChanged();

    SpooledCall entry{QUuid::createUuid().toString(QUuid::WithoutBraces), m_lastCallAt, call.number, call.status, false};
    // Another call while one is being logged (a handler ran an event loop), or older calls
    // that the database could not take yet: this one goes behind them.
    if (m_busy) {
        toSpool(entry);
        return 0;
    }
    // Older calls first; while the database cannot be reached this one waits behind them. A
    // call the server keeps refusing does not hold up the calls after it.
    if (waitingCalls() > 0 && replaySpool() > 0 && m_unreachable) {
        toSpool(entry);
        return 0;
    }
    m_busy = true;
    bool inserting = false;
    try {
        const Match m = match(call.status == NumberStatus::Present ? call.number : QString());
        inserting = true;
        const int id = insertCall(m, m_lastCallAt);
        m_busy = false;
        if (!m_lastError.isEmpty())
            setError(QString());
        emit callLogged(id);
        return id;
    } catch (const db::AppError& e) {
        m_busy = false;
        setError(QStringLiteral("Çağrı veritabanına yazılamadı, bekletiliyor: %1").arg(e.text()));
        // A connection that broke while the insert was on its way leaves its fate unknown.
        entry.unsure = inserting && dynamic_cast<const db::ConnectionLostError*>(&e);
        toSpool(entry);
        return 0;
    }
}

void CallLogger::toSpool(const SpooledCall& call)
{
    QString error;
    if (m_spool.append(call, &error))
        ++m_waiting;
    else {
        m_unsaved.append(call); // kept in memory and tried again with the others
        setError(error);
    }
    emit statusChanged();
    scheduleRetry();
}

void CallLogger::scheduleRetry()
{
    if (!m_retry.isActive())
        m_retry.start(m_backoff.next());
}

int CallLogger::logSpooled(const SpooledCall& call, bool* written)
{
    *written = false;
    const QVariant done =
        m_connection.scalar(QStringLiteral("SELECT CallingID FROM spooled_calls WHERE SpoolID = ?"), {call.id});
    if (done.isValid())
        return done.toInt();
    const Match m = match(call.status == NumberStatus::Present ? call.number : QString());
    const QTime t = call.receivedAt.time();
    const QTime saat(t.hour(), t.minute(), t.second());
    if (call.unsure) {
        const QVariant there = m_connection.scalar(
            QStringLiteral("SELECT ID FROM calling WHERE Tarih = ? AND Saat = ? AND CallerID <=> ? AND AboneNo = ?"
                           " ORDER BY ID LIMIT 1"),
            {call.receivedAt.date(), saat, nullable(m.callerId), m.aboneNo});
        if (there.isValid())
            return there.toInt();
    }
    m_connection.transaction();
    try {
        const int id = insertCall(m, call.receivedAt);
        m_connection.exec(QStringLiteral("INSERT INTO spooled_calls (SpoolID, CallingID) VALUES (?, ?)"), {call.id, id});
        m_connection.commit();
        *written = true;
        return id;
    } catch (...) {
        m_connection.rollback();
        throw;
    }
}

int CallLogger::replaySpool()
{
    if (m_busy)
        return waitingCalls();
    m_busy = true;
    QList<SpooledCall> pending = m_spool.entries();
    pending += m_unsaved;
    QList<int> logged;
    QString problem;
    m_unreachable = false;
    for (const SpooledCall& call : std::as_const(pending)) {
        bool written = false;
        try {
            const int id = logSpooled(call, &written);
            if (written)
                logged.append(id);
        } catch (const db::ConnectionLostError& e) {
            problem = e.text();
            m_unreachable = true;
            break;
        } catch (const db::AppError& e) {
            // A duplicate id means another program logged this call meanwhile; anything else
            // keeps this call waiting without holding up the others.
            const auto* se = dynamic_cast<const db::ServerError*>(&e);
            if (!se || se->code() != 1062) {
                problem = e.text();
                continue;
            }
        }
        QString error;
        const int before = int(m_unsaved.size());
        m_unsaved.erase(std::remove_if(m_unsaved.begin(), m_unsaved.end(),
                                       [&call](const SpooledCall& c) { return c.id == call.id; }),
                        m_unsaved.end());
        if (before == m_unsaved.size() && !m_spool.remove(call.id, &error))
            problem = error;
    }
    m_waiting = m_spool.count();
    m_busy = false;
    if (waitingCalls() == 0) {
        m_retry.stop();
        m_backoff.reset();
        m_lastError.clear();
    } else {
        m_lastError = QStringLiteral("Veritabanına yazılamayan %1 çağrı bekliyor%2")
                          .arg(waitingCalls())
                          .arg(problem.isEmpty() ? QString() : QStringLiteral(": ") + problem);
        scheduleRetry();
    }
    emit statusChanged();
    for (int id : std::as_const(logged))
        emit callLogged(id);
    return waitingCalls();
}

} // namespace calls
