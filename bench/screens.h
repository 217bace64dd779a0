#pragma once
// The program's code paths that the benchmarks drive. Where a screen's own data set-up is in
// the program (the order query, the subscriber query, the call logger), these call it.
#include "db/criteria.h"

#include <QDate>
#include <QtGlobal>

namespace db {
class Connection;
class DataSet;
}
namespace screen {
class Grid;
}

namespace bench {

// The order query's list (the order screens' own definition): one row per order with its
// carpets and total, and its calculated columns; opened on a collection-date range.
void setupOrderList(db::DataSet& list);
db::Criteria orderListCriteria(const QDate& from, const QDate& to);
// The footer of the list's grid: sums of Toplam_Tutar, Kalan_Tutar and halıadedi over the
// list's criteria.
void orderListFooter(screen::Grid& grid);

// A call's statements as the call logger runs them: the first customer with the number as
// telephone, second telephone or mobile (one indexed look-up per column), then the call
// logged as waiting. The program's side is the call logger itself (calls::CallLogger).
inline constexpr const char* kCallLookup =
    "SELECT Aboneno FROM ("
    "(SELECT Aboneno, 1 AS k FROM cari WHERE telefon = ? ORDER BY Aboneno LIMIT 1)"
    " UNION ALL (SELECT Aboneno, 2 FROM cari WHERE telefon2 = ? ORDER BY Aboneno LIMIT 1)"
    " UNION ALL (SELECT Aboneno, 3 FROM cari WHERE gsm = ? ORDER BY Aboneno LIMIT 1)"
    ") m ORDER BY k LIMIT 1";
inline constexpr const char* kCallInsert =
    "INSERT INTO calling (Tarih, Saat, Islem, Aciklama, CallerID, AboneNo) VALUES (?, ?, ?, ?, ?, ?)";

} // namespace bench
