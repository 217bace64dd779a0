/*
 * Hands the benchmarks the order screens' own list definition, date-range criteria and footer
 * sums, so that the program's code is what gets measured.
 */
#include "screens.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "screen/grid.h"
#include "orders/orderdata.h"

#include <QTime>

namespace bench {

void setupOrderList(db::DataSet& list)
{
    orders::defineOrderList(list);
}

db::Criteria orderListCriteria(const QDate& from, const QDate& to)
{
    orders::OrderSearch s;
    s.from = from;
    s.to = to;
    return orders::orderListCriteria(s);
}

void orderListFooter(screen::Grid& grid)
{
    // As the order query's grid has them.
    grid.addFooterSum(QStringLiteral("Toplam_Tutar"));
    // Kalan_Tutar takes the order code's own expression rather than a plain column sum.
    grid.addFooterSum(QStringLiteral("Kalan_Tutar"), orders::kKalanTutarSum);
    grid.addFooterSum(QStringLiteral("halıadedi"));
}

} // namespace bench
