/*
 * Loads the cash movements once, then filters them on the client and adds up a running balance in
 * ten-thousandths. Each output line points back by index into the loaded vector.
 */
#include "cash/cashbook.h"

#include "db/connection.h"

#include <QSqlQuery>
#include <cmath>

namespace cash {

// For example, 12.35 becomes 123500, and llround takes halves away from zero.
qlonglong toTenThousandths(double amount) { return std::llround(amount * 10000.0); }

bool passes(const CashMovement& m, const CashFilter& f)
{
    const QDate day = m.islemtarihi.date();
    // A movement without a valid date is dropped whenever either end of the range is set.
    if (f.from.isValid() && (!day.isValid() || day < f.from))
        return false;
    if (f.to.isValid() && (!day.isValid() || day > f.to))
        return false;
    switch (f.kind) {
    case MovementKind::Gelir: return m.edGelir > 0;
    case MovementKind::Gider: return m.edGider > 0;
    case MovementKind::All: break;
    }
    return true;
}

QVector<CashLine> runningBalance(const QVector<CashMovement>& movements, const CashFilter& filter)
{
    QVector<CashLine> lines;
    qlonglong balance = 0;
    for (int i = 0; i < movements.size(); ++i) {
        const CashMovement& m = movements[i];
        if (!passes(m, filter))
            continue;
        // Rows with income 100, expense 30, and neither give balances of 1000000, 700000 and
        // 700000.
        if (m.edGelir > 0)
            balance += toTenThousandths(m.edGelir);
        else if (m.edGider > 0)
            balance -= toTenThousandths(m.edGider);
        // i is the position among all loaded movements, not among the lines shown.
        lines.append({i, balance});
    }
    return lines;
}

QVector<CashMovement> loadCashMovements(db::Connection& connection)
{
    QSqlQuery q = connection.exec(QStringLiteral(
        "SELECT islemtarihi, ID, aciklama, edGelir, edGider FROM kasahareketleri ORDER BY ID"));
    QVector<CashMovement> rows;
    // QSqlQuery::size is -1 when the driver cannot report it, so space is reserved only for a
    // known positive count.
    if (q.size() > 0)
        rows.reserve(q.size());
    while (q.next())
        rows.append({q.value(0).toDateTime(), q.value(1).toLongLong(), q.value(2).toString(), q.value(3).toDouble(),
                      q.value(4).toDouble()});
    return rows;
}

} // namespace cash
