#include "screens.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "app/screen/grid.h"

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
    list.setQuery(QStringLiteral(
                      "SELECT SUM(siparis_detay.Adet) AS `halıadedi`, siparis_master.Aciklama, siparis_master.telefon1,"
                      " siparis_master.ciktiAlma, siparis_master.iskontoTutari, siparis_master.Teslimalinan_Tarih,"
                      " siparis_master.SiparisNo, siparis_master.Teslim_Alan, siparis_master.OdemeDurumu,"
                      " siparis_master.musAd, siparis_master.musSoyad, siparis_master.Adres,"
                      " SUM(siparis_detay.Tutar) AS Toplam_Tutar, siparis_master.Odenen_Tutar,"
                      " siparis_master.TeslimDurumu, siparis_master.sevkSaati, siparis_master.overlokDurumu,"
                      " siparis_master.overlokSayisi"
                      " FROM siparis_master JOIN siparis_detay ON siparis_master.SiparisNo = siparis_detay.SiparisNo"),
                  QString(), {}, QStringLiteral("siparis_master.SiparisNo"));
    list.setOrderBy(QStringLiteral("siparis_master.SiparisNo"));
    list.setUpdateTable(QStringLiteral("siparis_master"), {QStringLiteral("SiparisNo")},
                        {QStringLiteral("OdemeDurumu"), QStringLiteral("Odenen_Tutar"), QStringLiteral("TeslimDurumu"),
                         QStringLiteral("ciktiAlma"), QStringLiteral("iskontoTutari")});
    list.addCalculated(QStringLiteral("Kalan_Tutar"), QMetaType::Double, [](const db::DataSet& d, int row) {
        return QVariant(d.valueAt(row, QStringLiteral("Toplam_Tutar")).toDouble()
                        - d.valueAt(row, QStringLiteral("Odenen_Tutar")).toDouble());
    });
    list.addCalculated(QStringLiteral("sevkZamani"), QMetaType::QString, [](const db::DataSet& d, int row) {
        return QVariant(d.valueAt(row, QStringLiteral("sevkSaati")).toInt() == 0 ? QStringLiteral("1.Sevk Saati")
                                                                                  : QStringLiteral("2.Sevk Saati"));
    });
    list.addCalculated(QStringLiteral("AdSoyad"), QMetaType::QString, [](const db::DataSet& d, int row) {
        return QVariant(d.valueAt(row, QStringLiteral("musAd")).toString() + QLatin1Char(' ')
                        + d.valueAt(row, QStringLiteral("musSoyad")).toString());
    });
}

db::Criteria orderListCriteria(const QDate& from, const QDate& to)
{
    return db::Criteria().dateRange(QStringLiteral("siparis_master.Teslimalinan_Tarih"), from, to);
}

void orderListFooter(screen::Grid& grid)
{
    grid.addFooterSum(QStringLiteral("Toplam_Tutar"));
    grid.addFooterSum(QStringLiteral("Kalan_Tutar"), QStringLiteral("SUM(Toplam_Tutar - Odenen_Tutar)"));
    grid.addFooterSum(QStringLiteral("halıadedi"));
}

void logCall(db::Connection& c, qlonglong number)
{
    const QVariant aboneno = c.scalar(QLatin1String(kCallLookup), {number, number, number});
    c.execute(QLatin1String(kCallInsert),
              {QDate::currentDate(), QTime::currentTime(), QStringLiteral("Beklemede"),
               aboneno.isValid() ? QString() : QStringLiteral("Tanımsız Abone"), number,
               aboneno.isValid() ? aboneno : QVariant(0)});
}

} // namespace bench
