#include "calls/callwriter.h"

#include "calls/phonenumber.h"
#include "db/connection.h"
#include "db/errors.h"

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

} // namespace

CallWriter::CallWriter(db::Connection& connection, CallSpool& spool) : m_connection(connection), m_spool(spool) {}

qint64 CallWriter::match(const std::optional<qint64>& callerId)
{
    if (!callerId)
        return 0;
    const QVariant n(*callerId);
    const QVariant found = m_connection.scalar(kMatchSql, {n, n, n});
    return found.isValid() && !found.isNull() ? found.toLongLong() : 0;
}

int CallWriter::log(const SpooledCall& call, bool* written)
{
    *written = false;
    const QVariant done =
        m_connection.scalar(QStringLiteral("SELECT CallingID FROM spooled_calls WHERE SpoolID = ?"), {call.id});
    if (done.isValid())
        return done.toInt();
    const std::optional<qint64> callerId =
        call.status == NumberStatus::Present ? callerIdValue(call.number) : std::nullopt;
    const qint64 aboneNo = match(callerId);
    const QTime t = call.receivedAt.time();
    m_connection.transaction();
    try {
        QSqlQuery q = m_connection.exec(
            kInsertSql, {call.receivedAt.date(), QTime(t.hour(), t.minute(), t.second()), kWaiting,
                         aboneNo ? QVariant(QMetaType::fromType<QString>()) : QVariant(kUnknownSubscriber),
                         callerId ? QVariant(*callerId) : QVariant(QMetaType::fromType<qint64>()), aboneNo});
        QVariant id = q.lastInsertId();
        if (!id.isValid())
            id = m_connection.scalar(QStringLiteral("SELECT LAST_INSERT_ID()"));
        m_connection.exec(QStringLiteral("INSERT INTO spooled_calls (SpoolID, CallingID) VALUES (?, ?)"),
                          {call.id, id.toInt()});
        m_connection.commit();
        *written = true;
        return id.toInt();
    } catch (...) {
        m_connection.rollback();
        throw;
    }
}

CallWriter::Pass CallWriter::logWaiting(QList<SpooledCall>* unsaved)
{
    Pass pass;
    int unreadable = 0;
    QList<SpooledCall> pending = m_spool.entries(&unreadable);
    const qsizetype fromFile = pending.size();
    if (unsaved)
        pending += *unsaved;
    for (qsizetype i = 0; i < pending.size(); ++i) {
        const SpooledCall& call = pending[i];
        bool written = false;
        try {
            const int id = log(call, &written);
            if (written)
                pass.logged.append(id);
        } catch (const db::ConnectionLostError& e) {
            pass.problem = e.text();
            pass.unreachable = true;
            break;
        } catch (const db::AppError& e) {
            // A duplicate id: another program logged this call meanwhile. Anything else keeps
            // this call waiting without holding up the others.
            const auto* se = dynamic_cast<const db::ServerError*>(&e);
            if (!se || se->code() != 1062) {
                pass.problem = e.text();
                continue;
            }
        }
        QString error;
        if (i >= fromFile) {
            unsaved->erase(std::remove_if(unsaved->begin(), unsaved->end(),
                                          [&call](const SpooledCall& c) { return c.id == call.id; }),
                           unsaved->end());
        } else if (!m_spool.remove(call.id, &error)) {
            pass.problem = error;
        }
    }
    pass.waiting = m_spool.count() + (unsaved ? int(unsaved->size()) : 0);
    if (pass.waiting > 0 && !pass.problem.isEmpty())
        pass.problem = QStringLiteral("Veritabanına yazılamayan %1 çağrı bekliyor: %2").arg(pass.waiting).arg(pass.problem);
    if (unreadable > 0) {
        const QString bad =
            QStringLiteral("Çağrı bekleme dosyasında okunamayan %1 satır var: %2").arg(unreadable).arg(m_spool.path());
        pass.problem = pass.problem.isEmpty() ? bad : pass.problem + QStringLiteral("; ") + bad;
    }
    return pass;
}

} // namespace calls
