#include "screens.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "screen/grid.h"
#include "orders/orderdata.h"

#include <QTime>

namespace bench {

void setupSubscriberQuery(db::DataSet& query)
{
    // Outer joins: a customer without a district or neighbourhood is still found.
    query.setQuery(QStringLiteral("SELECT c.Aboneno, c.cariNo, c.gsm, c.abonead, c.abonesoyad, c.cadde, c.telefon,"
                                  " c.telefon2, i.ilce AS ilce, m.mahalle AS mahalle, c.sokak, c.site, c.apt,"
                                  " c.`no`, c.kat, c.daire, c.AdresDetay"
                                  " FROM cari c LEFT JOIN ilce i ON i.ID = c.ilce LEFT JOIN mahalle m ON m.ID = c.mahalle"));
    query.setOrderBy(QStringLiteral("c.abonesoyad, c.Aboneno"));
    query.addCalculated(QStringLiteral("tamAdres"), QMetaType::QString, [](const db::DataSet& d, int row) {
        auto v = [&](const char* f) { return d.valueAt(row, QLatin1String(f)).toString(); };
        QString a = v("mahalle") + QStringLiteral(" mah.");
        if (!v("cadde").isEmpty()) a += v("cadde") + QStringLiteral(" cad. ");
        if (!v("sokak").isEmpty()) a += v("sokak") + QStringLiteral(" sk. ");
        if (!v("site").isEmpty()) a += v("site") + QStringLiteral(" sitesi ");
        if (!v("apt").isEmpty()) a += v("apt") + QStringLiteral("Apt. No:");
        a += v("no");
        if (!v("kat").isEmpty()) a += QStringLiteral(" Kat:") + v("kat");
        if (!v("daire").isEmpty()) a += QStringLiteral(" Daire:") + v("daire");
        a += v("ilce");
        if (!v("AdresDetay").isEmpty()) a += QLatin1Char('(') + v("AdresDetay") + QLatin1Char(')');
        return QVariant(a);
    });
}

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
    grid.addFooterSum(QStringLiteral("Kalan_Tutar"), orders::kKalanTutarSum);
    grid.addFooterSum(QStringLiteral("halıadedi"));
}

} // namespace bench
