/*
 * Writes spooled calls into the calling table. Each call goes in a transaction that also records
 * its spool id in spooled_calls, so a later attempt finds the id and returns the existing row.
 * logWaiting first replays the spool file, removing each line once its call is done, then tries
 * the calls held in memory, and last counts what still waits; logArrived skips both the file and
 * the lookup. attempt turns the data layer's exceptions into three outcomes: a lost connection
 * stops the pass, a duplicate-key refusal counts as done, and any other error leaves only that
 * call waiting.
 */
#include "calls/callwriter.h"

#include "calls/phonenumber.h"
#include "db/connection.h"
#include "db/errors.h"

#include <QSet>
#include <QSqlQuery>

namespace calls {

namespace {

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

const QString kLookUpSql = QStringLiteral("SELECT CallingID FROM spooled_calls WHERE SpoolID = ?");
const QString kSpooledSql = QStringLiteral("INSERT INTO spooled_calls (SpoolID, CallingID) VALUES (?, ?)");

// The first column of the first row, or an invalid QVariant when there is no row, so callers can
// tell a missing row from a NULL value with isValid.
QVariant first(QSqlQuery& q)
{
    return q.next() ? q.value(0) : QVariant();
}

} // namespace

CallWriter::CallWriter(db::Connection& connection, CallSpool& spool) : m_connection(connection), m_spool(spool) {}

qint64 CallWriter::match(const std::optional<qint64>& callerId)
{
    // No usable number matches nobody; 0 stands for no customer and is inserted as AboneNo.
    if (!callerId)
        return 0;
    // The same number is bound to each of the three placeholders, one per column.
    const QVariant n(*callerId);
    const QVariant found = first(m_connection.execPrepared(kMatchSql, {n, n, n}));
    // A matched row whose Aboneno is NULL also gives 0.
    return found.isValid() && !found.isNull() ? found.toLongLong() : 0;
}

int CallWriter::log(const SpooledCall& call, bool* written, bool lookUp)
{
    *written = false;
    // An id already in spooled_calls returns its CallingID and leaves *written false, so replaying
    // a spool line logs nothing twice.
    if (lookUp) {
        const QVariant done = first(m_connection.execPrepared(kLookUpSql, {call.id}));
        if (done.isValid())
            return done.toInt();
    }
    // Only a Present number is converted; any other status, or text that callerIdValue refuses,
    // leaves CallerID NULL and the customer 0.
    const std::optional<qint64> callerId =
        call.status == NumberStatus::Present ? callerIdValue(call.number) : std::nullopt;
    const qint64 aboneNo = match(callerId);
    const QTime t = call.receivedAt.time();
    m_connection.transaction();
    try {
        // Milliseconds are dropped, so 14:03:27.815 is stored as 14:03:27. Aciklama is NULL for a
        // matched customer and the unknown-subscriber text otherwise, and CallerID is a typed NULL
        // when there is no number.
        QSqlQuery& q = m_connection.execPrepared(
            kInsertSql, {call.receivedAt.date(), QTime(t.hour(), t.minute(), t.second()), kWaiting,
                         aboneNo ? QVariant(QMetaType::fromType<QString>()) : QVariant(kUnknownSubscriber),
                         callerId ? QVariant(*callerId) : QVariant(QMetaType::fromType<qint64>()), aboneNo});
        QVariant id = q.lastInsertId();
        // When the driver reports no insert id, it is read from the same connection inside the
        // same transaction.
        if (!id.isValid())
            id = m_connection.scalar(QStringLiteral("SELECT LAST_INSERT_ID()"));
        // This insert shares the row's transaction, so both commit or neither does. A SpoolID that
        // is already present throws here, and the rollback takes the new row with it.
        m_connection.execPrepared(kSpooledSql, {call.id, id.toInt()});
        m_connection.commit();
        *written = true;
        return id.toInt();
    } catch (...) {
        // Any failure is rolled back and rethrown so that attempt can sort it.
        m_connection.rollback();
        throw;
    }
}

CallWriter::Outcome CallWriter::attempt(const SpooledCall& call, bool lookUp, Pass* pass)
{
    bool written = false;
    try {
        const int id = log(call, &written, lookUp);
        // A call found already logged is Done but adds nothing to logged.
        if (written)
            pass->logged.append(id);
        return Outcome::Done;
    } catch (const db::ConnectionLostError& e) {
        pass->problem = e.text();
        pass->unreachable = true;
        return Outcome::Stop;
    } catch (const db::AppError& e) {
        // A duplicate id: another program logged this call meanwhile. Anything else keeps
        // this call waiting without holding up the others.
        const auto* se = dynamic_cast<const db::ServerError*>(&e);
        if (se && se->code() == 1062)
            return Outcome::Done;
        pass->problem = e.text();
        return Outcome::Waits;
    }
}

bool CallWriter::logFromMemory(QList<SpooledCall>* calls, bool lookUp, Pass* pass, QSet<QString>* done)
{
    // i advances only past a call that waits, because removing a call shifts the next one into
    // slot i. A null list logs nothing and returns true.
    for (qsizetype i = 0; calls && i < calls->size();) {
        const Outcome o = attempt(calls->at(i), lookUp, pass);
        // The calls from i on stay in the list untried.
        if (o == Outcome::Stop)
            return false;
        if (o == Outcome::Done) {
            if (done)
                done->insert(calls->at(i).id);
            calls->removeAt(i);
        } else {
            ++i;
        }
    }
    return true;
}

void CallWriter::sayWhy(Pass* pass) const
{
    // The count is put before the message only when calls wait and a problem was recorded.
    if (pass->waiting > 0 && !pass->problem.isEmpty())
        pass->problem =
            QStringLiteral("Veritabanına yazılamayan %1 çağrı bekliyor: %2").arg(pass->waiting).arg(pass->problem);
}

CallWriter::Pass CallWriter::logWaiting(QList<SpooledCall>* unsaved)
{
    Pass pass;
    int unreadable = 0;
    bool goOn = true;
    // The file is read once. A failed remove is recorded, but the pass goes on; the line stays and
    // will be found already logged next time.
    for (const SpooledCall& call : m_spool.entries(&unreadable)) {
        const Outcome o = attempt(call, true, &pass);
        if (o == Outcome::Stop) {
            goOn = false;
            break;
        }
        QString error;
        if (o == Outcome::Done && !m_spool.remove(call.id, &error))
            pass.problem = error;
    }
    QSet<QString> done; // logged from memory: their lines go later (the logger's input thread)
    // After a Stop, the calls in memory are not tried.
    if (goOn)
        logFromMemory(unsaved, true, &pass, &done);
    // What still waits; a call in memory whose line has reached the file meanwhile counts once.
    QSet<QString> ids;
    // The spool is read again. Take two waiting lines A and B, and memory calls B, C and D:
    // inSpool is 2 and waiting is 4.
    for (const SpooledCall& call : m_spool.entries())
        if (!done.contains(call.id))
            ids.insert(call.id);
    pass.inSpool = int(ids.size());
    if (unsaved)
        for (const SpooledCall& call : std::as_const(*unsaved))
            ids.insert(call.id);
    pass.waiting = int(ids.size());
    sayWhy(&pass);
    // This is added after sayWhy, so the unreadable lines do not get the waiting-count prefix.
    if (unreadable > 0) {
        const QString bad =
            QStringLiteral("Çağrı bekleme dosyasında okunamayan %1 satır var: %2").arg(unreadable).arg(m_spool.path());
        pass.problem = pass.problem.isEmpty() ? bad : pass.problem + QStringLiteral("; ") + bad;
    }
    return pass;
}

CallWriter::Pass CallWriter::logArrived(QList<SpooledCall>* arrived)
{
    Pass pass;
    // No lookup and no done set. arrived must not be null, since its size is read below.
    logFromMemory(arrived, false, &pass);
    // Whatever is left in *arrived waits, including calls left untried after a Stop.
    pass.waiting = int(arrived->size());
    sayWhy(&pass);
    return pass;
}

} // namespace calls
