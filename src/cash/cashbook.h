#pragma once
// The cash book as the cash movement query reads it: every movement loaded once in the order of
// entry, then narrowed on the client by a date range and by income or expense, with the running
// balance of the rows shown. The balance is kept as a whole number of ten-thousandths, so adding
// up many amounts of two decimals never drifts.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>

namespace db {
class Connection;
}

namespace cash {

// One row of kasahareketleri as the query lists it.
struct CashMovement {
    QDateTime islemtarihi;
    qlonglong id = 0;
    QString aciklama;
    double edGelir = 0;
    double edGider = 0;
};

// Which movements the "İşlem Türü" choice keeps: none chosen or "Tümü" keeps every one.
enum class MovementKind { All, Gelir, Gider };

// The query's filter. An invalid date leaves that end of the range open; both days are
// included whole.
struct CashFilter {
    QDate from, to;
    MovementKind kind = MovementKind::All;
    bool operator==(const CashFilter&) const = default;
};

// A row that passes the filter: its index among the loaded movements and the balance after it,
// in ten-thousandths.
struct CashLine {
    int index = 0;
    qlonglong bakiye = 0;
};

// An amount in ten-thousandths, rounded to the nearest (halves away from zero).
qlonglong toTenThousandths(double amount);
// A balance in ten-thousandths as money.
inline double fromTenThousandths(qlonglong value) { return double(value) / 10000.0; }

// Whether a movement is listed under the filter. An income is a movement with edGelir > 0, an
// expense one with edGider > 0 (a movement with both is both).
bool passes(const CashMovement& m, const CashFilter& filter);

// The movements that pass the filter, in the order given, each with the running balance: it
// starts from 0 at the first row shown and grows by the income or, for a row without income,
// shrinks by the expense; a row with neither repeats the balance before it.
QVector<CashLine> runningBalance(const QVector<CashMovement>& movements, const CashFilter& filter);

// Every movement of kasahareketleri, in the order of entry (ascending ID).
QVector<CashMovement> loadCashMovements(db::Connection& connection);

} // namespace cash
