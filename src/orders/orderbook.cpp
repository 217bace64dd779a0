#include "orders/orderbook.h"
#include "orders/orderdata.h"
#include "orders/pricing.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/errors.h"

namespace orders {

namespace {

// The account holder's name when the customer has one, else the customer's own: the account
// columns are filled only for customers that have an account.
const QString kCariAd = QStringLiteral("COALESCE(NULLIF(cari.cariad, ''), cari.abonead)");
const QString kCariSoyad = QStringLiteral("COALESCE(NULLIF(cari.carisoyad, ''), cari.abonesoyad)");

QVariant at(const db::DataSet& d, int row, const QString& field) { return d.valueAt(row, field); }

} // namespace

// ---------------------------------------------------------------- waiting single-line orders

void defineWaitingOrders(db::DataSet& qu)
{
    qu.setQuery(QStringLiteral("SELECT siparis.ID, siparis.SiparisDurumu, siparis.Hareket_Id, siparis.Aboneno, "
                               "siparis.Tarih, siparis.UrunKodu, siparis.Miktar, siparis.Birim_Fiyat, "
                               "siparis.Ind_Fiyat, siparis.Ind_Tutar, siparis.Toplam_Tutar, siparis.Net_Tutar, "
                               "(SELECT u.Urun_Ad FROM urun_tanimla u WHERE u.Urun_Kod = siparis.UrunKodu "
                               "ORDER BY u.ID LIMIT 1) AS urunAdi, ")
                    + kCariAd + QStringLiteral(" AS cariad, ") + kCariSoyad
                    + QStringLiteral(" AS carisoyad FROM siparis LEFT JOIN cari ON cari.Aboneno = siparis.Aboneno"),
                QStringLiteral("siparis.SiparisDurumu = 0"));
    qu.setOrderBy(QStringLiteral("siparis.ID"));
    qu.setUpdateTable(QStringLiteral("siparis"), {QStringLiteral("ID")},
                      {QStringLiteral("SiparisDurumu"), QStringLiteral("Hareket_Id"), QStringLiteral("Aboneno"),
                       QStringLiteral("Tarih"), QStringLiteral("Miktar"), QStringLiteral("Birim_Fiyat")});
}

db::Criteria waitingOrdersNamed(const QString& ad)
{
    db::Criteria c;
    if (!ad.trimmed().isEmpty())
        c.equals(kCariAd, ad.trimmed());
    return c;
}

// ---------------------------------------------------------------- correcting and cancelling

void defineOrderHeaders(db::DataSet& qu)
{
    qu.setQuery(QStringLiteral("SELECT siparis_master.SiparisNo, siparis_master.musSoyad, siparis_master.musAd, "
                               "siparis_master.Teslimalinan_Tarih FROM siparis_master"));
    qu.setOrderBy(QStringLiteral("siparis_master.SiparisNo"));
    qu.setUpdateTable(QStringLiteral("siparis_master"), {QStringLiteral("SiparisNo")},
                      {QStringLiteral("musAd"), QStringLiteral("musSoyad"), QStringLiteral("Teslimalinan_Tarih")});
}

db::Criteria orderHeaderCriteria(const CancelSearch& s)
{
    db::Criteria c;
    c.raw(QStringLiteral("siparis_master.SiparisNo > 0"));
    if (!s.ad.isEmpty())
        c.beginsWith(QStringLiteral("siparis_master.musAd"), s.ad);
    if (!s.soyad.isEmpty())
        c.beginsWith(QStringLiteral("siparis_master.musSoyad"), s.soyad);
    c.dateRange(QStringLiteral("siparis_master.Teslimalinan_Tarih"), s.from, s.to);
    if (!s.siparisNo.trimmed().isEmpty())
        c.equals(QStringLiteral("siparis_master.SiparisNo"), orderNumber(s.siparisNo));
    return c;
}

qlonglong countOrders(db::Connection& c, const db::Criteria& headers)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM siparis_master");
    if (!headers.isEmpty())
        sql += QStringLiteral(" WHERE ") + headers.where();
    return c.scalar(sql, headers.params()).toLongLong();
}

qlonglong removeOrders(db::Connection& c, const db::Criteria& headers, qlonglong expected)
{
    const QString where = headers.isEmpty() ? QString() : QStringLiteral(" WHERE ") + headers.where();
    c.transaction();
    try {
        // The selected headers are locked first, so none can come or go until the commit.
        const qlonglong now =
            c.scalar(QStringLiteral("SELECT COUNT(*) FROM siparis_master") + where + QStringLiteral(" FOR UPDATE"),
                     headers.params())
                .toLongLong();
        if (now != expected)
            throw db::ConflictError(QStringLiteral("Listelenen siparişler bu arada değişmiş; hiçbir sipariş silinmedi. "
                                                   "Listeyi yenileyip yeniden deneyiniz."));
        c.execute(QStringLiteral("DELETE siparis_detay FROM siparis_detay JOIN siparis_master "
                                 "ON siparis_master.SiparisNo = siparis_detay.SiparisNo")
                      + where,
                  headers.params());
        const int removed = c.execute(QStringLiteral("DELETE FROM siparis_master") + where, headers.params());
        c.commit();
        return removed;
    } catch (...) {
        c.rollback();
        throw;
    }
}

// ---------------------------------------------------------------- order report

void defineOrderReport(db::DataSet& qu)
{
    qu.setQuery(QStringLiteral(
                    "SELECT CAST(COUNT(siparis_detay.ID) AS SIGNED) AS halıadedi, siparis_master.ciktiAlma, "
                    "siparis_master.Teslimalinan_Tarih, siparis_master.siparisNo, siparis_master.Teslim_Alan, "
                    "siparis_master.OdemeDurumu, siparis_master.musAd, siparis_master.musSoyad, siparis_master.Adres, "
                    "SUM(siparis_detay.Tutar) AS Toplam_Tutar, siparis_master.Odenen_Tutar, "
                    "siparis_master.TeslimDurumu, siparis_master.iskontoTutari, siparis_master.telefon1, "
                    "siparis_master.Aciklama, siparis_master.sevkSaati "
                    "FROM siparis_master JOIN siparis_detay ON siparis_master.SiparisNo = siparis_detay.SiparisNo"),
                {}, {}, QStringLiteral("siparis_master.SiparisNo"));
    qu.setOrderBy(QStringLiteral("siparis_master.SiparisNo"));
    qu.setUpdateTable(QStringLiteral("siparis_master"), {QStringLiteral("SiparisNo")}, {QStringLiteral("ciktiAlma")});
    // The remaining amount is not worked out on this list.
    qu.addCalculated(QStringLiteral("Kalan_Tutar"), QMetaType::Double, [](const db::DataSet&, int) { return QVariant(); });
    // What the shared list templates print beside the report's own columns.
    qu.addCalculated(QStringLiteral("AdSoyad"), QMetaType::QString, [](const db::DataSet& d, int row) {
        return QVariant(at(d, row, QStringLiteral("musAd")).toString() + QLatin1Char(' ')
                        + at(d, row, QStringLiteral("musSoyad")).toString());
    });
    qu.addCalculated(QStringLiteral("sevkZamani"), QMetaType::QString, [](const db::DataSet& d, int row) {
        return QVariant(sevkZamaniText(at(d, row, QStringLiteral("sevkSaati"))));
    });
}

db::Criteria orderReportCriteria(const ReportSearch& s)
{
    db::Criteria c;
    if (s.tarih.isValid())
        c.dateRange(QStringLiteral("siparis_master.Teslimalinan_Tarih"), s.tarih, s.tarih);
    if (!s.ad.isEmpty())
        c.beginsWith(QStringLiteral("siparis_master.musAd"), s.ad);
    if (!s.soyad.isEmpty())
        c.beginsWith(QStringLiteral("siparis_master.musSoyad"), s.soyad);
    if (!s.siparisNo.trimmed().isEmpty())
        c.equals(QStringLiteral("siparis_master.SiparisNo"), orderNumber(s.siparisNo));
    if (s.odemesiYapilmayanlar)
        c.raw(QStringLiteral("siparis_master.OdemeDurumu = 0"));
    if (s.odemesiYapilanlar)
        c.raw(QStringLiteral("siparis_master.OdemeDurumu = 1"));
    if (s.teslimEdilmeyenler)
        c.raw(QStringLiteral("siparis_master.TeslimDurumu = 0"));
    if (s.teslimEdilenler)
        c.raw(QStringLiteral("siparis_master.TeslimDurumu = 1"));
    return c;
}

db::Criteria markedForPrinting() { return db::Criteria().raw(QStringLiteral("siparis_master.ciktiAlma = 1")); }

} // namespace orders
