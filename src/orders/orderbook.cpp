/*
 * Builds the queries, criteria and heading texts of the order screens over the siparis,
 * siparis_master and siparis_detay tables. Order numbers are checked and a free one is suggested.
 * Waiting single-line orders are listed with customer and product names. Order headers are counted
 * and removed with their lines in one transaction. The report groups lines per order and adds
 * computed columns. Searches and company data become printed headings.
 */
#include "orders/orderbook.h"
#include "orders/orderdata.h"
#include "orders/pricing.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/errors.h"

#include <QSqlQuery>

namespace orders {

namespace {

// The account holder's name when the customer has one, else the customer's own: the account
// columns are filled only for customers that have an account.
const QString kCariAd = QStringLiteral("COALESCE(NULLIF(cari.cariad, ''), cari.abonead)");
const QString kCariSoyad = QStringLiteral("COALESCE(NULLIF(cari.carisoyad, ''), cari.abonesoyad)");

QVariant at(const db::DataSet& d, int row, const QString& field) { return d.valueAt(row, field); }

} // namespace

// ---------------------------------------------------------------- order numbers

bool orderNumberInUse(db::Connection& c, qlonglong siparisNo)
{
    // The number counts as in use when the lookup returns a valid value, that is when a header row
    // with it was found.
    return c.scalar(QStringLiteral("SELECT 1 FROM siparis_master WHERE SiparisNo = ?"), {siparisNo}).isValid();
}

qlonglong nextFreeOrderNumber(db::Connection& c, qlonglong from)
{
    // Finds the lowest stored number at or above from whose successor is not stored: with 5, 6, 7
    // and 9 stored and from 5, a stops at 7 and 8 comes back.
    const QVariant v = c.scalar(QStringLiteral("SELECT MIN(a.SiparisNo) + 1 FROM siparis_master a WHERE a.SiparisNo >= ? "
                                               "AND NOT EXISTS (SELECT 1 FROM siparis_master b "
                                               "WHERE b.SiparisNo = a.SiparisNo + 1)"),
                                {from});
    // When no number at or above from is stored, MIN gives NULL and from + 1 is suggested; the max
    // keeps the suggestion above from in every case.
    return v.isNull() || !v.isValid() ? from + 1 : std::max(v.toLongLong(), from + 1);
}

QString duplicateOrderNumberText(db::Connection& c, qlonglong siparisNo)
{
    return QStringLiteral("Bu sipariş numarası zaten kullanılmış. Kullanılabilecek sıradaki numara: %1")
        .arg(nextFreeOrderNumber(c, siparisNo));
}

// ---------------------------------------------------------------- waiting single-line orders

void defineWaitingOrders(db::DataSet& qu)
{
    // The product name comes from the first matching product by ID, so duplicate product codes
    // never multiply an order's rows; the left join keeps orders with no matching customer, their
    // names null.
    qu.setQuery(QStringLiteral("SELECT siparis.ID, siparis.SiparisDurumu, siparis.Hareket_Id, siparis.Aboneno, "
                               "siparis.Tarih, siparis.UrunKodu, siparis.Miktar, siparis.Birim_Fiyat, "
                               "siparis.Ind_Fiyat, siparis.Ind_Tutar, siparis.Toplam_Tutar, siparis.Net_Tutar, "
                               "(SELECT u.Urun_Ad FROM urun_tanimla u WHERE u.Urun_Kod = siparis.UrunKodu "
                               "ORDER BY u.ID LIMIT 1) AS urunAdi, ")
                    + kCariAd + QStringLiteral(" AS cariad, ") + kCariSoyad
                    + QStringLiteral(" AS carisoyad FROM siparis LEFT JOIN cari ON cari.Aboneno = siparis.Aboneno"),
                QStringLiteral("siparis.SiparisDurumu = 0"));
    qu.setOrderBy(QStringLiteral("siparis.ID"));
    // Writes go to siparis by ID and only to these six columns; the joined names and the other
    // amounts are not written back.
    qu.setUpdateTable(QStringLiteral("siparis"), {QStringLiteral("ID")},
                      {QStringLiteral("SiparisDurumu"), QStringLiteral("Hareket_Id"), QStringLiteral("Aboneno"),
                       QStringLiteral("Tarih"), QStringLiteral("Miktar"), QStringLiteral("Birim_Fiyat")});
}

db::Criteria waitingOrdersNamed(const QString& ad)
{
    db::Criteria c;
    // A blank or all-space name adds no condition, listing every waiting order; otherwise the
    // trimmed name is compared with the same expression that is shown as cariad.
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
    // Orders numbered 0 or below are never listed, counted or removed through these criteria.
    c.raw(QStringLiteral("siparis_master.SiparisNo > 0"));
    c.dateRange(QStringLiteral("siparis_master.Teslimalinan_Tarih"), s.from, s.to);
    addHeaderConditions(c, s.ad, s.soyad, s.siparisNo);
    return c;
}

qlonglong countOrders(db::Connection& c, const db::Criteria& headers)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM siparis_master");
    // Empty criteria count every header.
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
        // expected is the count the caller listed; any difference, say 12 listed and 11 now,
        // throws before any delete, and the catch rolls back.
        if (now != expected)
            throw db::ConflictError(QStringLiteral("Listelenen siparişler bu arada değişmiş; hiçbir sipariş silinmedi. "
                                                   "Listeyi yenileyip yeniden deneyiniz."));
        // Lines go first because they are found by joining their headers under the same where
        // clause; if the headers were gone, the join would find none and the lines would stay.
        c.execute(QStringLiteral("DELETE siparis_detay FROM siparis_detay JOIN siparis_master "
                                 "ON siparis_master.SiparisNo = siparis_detay.SiparisNo")
                      + where,
                  headers.params());
        // The result is the number of headers deleted, not of lines.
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
    // The inner join, grouped by order number, gives one row per order that has at least one line,
    // so orders without lines never appear; halıadedi counts the lines and Toplam_Tutar sums their
    // amounts.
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
    // Only ciktiAlma is written back, which lets the report mark orders for printing and change
    // nothing else.
    qu.setUpdateTable(QStringLiteral("siparis_master"), {QStringLiteral("SiparisNo")}, {QStringLiteral("ciktiAlma")});
    // Kalan_Tutar is worked out per row from the line total, the discount and the paid amount,
    // with missing values read as 0.
    qu.addCalculated(QStringLiteral("Kalan_Tutar"), QMetaType::Double, [](const db::DataSet& d, int row) {
        return QVariant(kalanTutar(number(at(d, row, QStringLiteral("Toplam_Tutar"))),
                                   number(at(d, row, QStringLiteral("iskontoTutari"))),
                                   number(at(d, row, QStringLiteral("Odenen_Tutar")))));
    });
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
    // An invalid date adds no date condition; a valid one limits the report to that single day.
    if (s.tarih.isValid())
        c.dateRange(QStringLiteral("siparis_master.Teslimalinan_Tarih"), s.tarih, s.tarih);
    addHeaderConditions(c, s.ad, s.soyad, s.siparisNo);
    addStateConditions(c, s.odemesiYapilmayanlar, s.odemesiYapilanlar, s.teslimEdilmeyenler, s.teslimEdilenler);
    return c;
}

db::Criteria markedForPrinting() { return db::Criteria().raw(QStringLiteral("siparis_master.ciktiAlma = 1")); }

QStringList orderReportFooterFields() { return {QStringLiteral("Toplam_Tutar"), QStringLiteral("halıadedi")}; }

QVariantList orderReportFigures(const db::DataSet& report)
{
    const db::Criteria& c = report.criteria();
    // Worked out afresh over every line that matches the report's criteria, with no grouping, so
    // the figures cover the whole selection: 3 orders of 2 lines each give a count of 6.
    QString sql = QStringLiteral("SELECT SUM(siparis_detay.Tutar), COUNT(siparis_detay.ID) FROM siparis_master"
                                 " JOIN siparis_detay ON siparis_master.SiparisNo = siparis_detay.SiparisNo");
    if (!c.isEmpty())
        sql += QStringLiteral(" WHERE ") + c.where();
    QSqlQuery q = report.connection()->exec(sql, c.params());
    // When no row is read, both figures are null.
    if (!q.next())
        return {QVariant(), QVariant()};
    return {q.value(0), q.value(1)};
}

// ---------------------------------------------------------------- printed headings

QVariantMap companyFields(db::Connection& c)
{
    // Each key starts empty, so a database without a firma row still gives all three fields; only
    // the first company by ID is read.
    QVariantMap out{{QStringLiteral("firmaAd"), QString()},
                    {QStringLiteral("firmaAdres"), QString()},
                    {QStringLiteral("firmaTelefon"), QString()}};
    QSqlQuery q = c.exec(QStringLiteral("SELECT Firma_Ad, Adres, Telf1, Telf2 FROM firma ORDER BY ID LIMIT 1"));
    if (!q.next())
        return out;
    out[QStringLiteral("firmaAd")] = q.value(0).toString();
    out[QStringLiteral("firmaAdres")] = q.value(1).toString();
    QStringList phones;
    // Both phone columns go through phoneText and empty results are skipped, so two phones print
    // as "a / b" and a single phone prints without a separator.
    for (int i : {2, 3})
        if (const QString t = phoneText(q.value(i)); !t.isEmpty())
            phones << t;
    out[QStringLiteral("firmaTelefon")] = phones.join(QStringLiteral(" / "));
    return out;
}

QString describeDates(const QDate& from, const QDate& to)
{
    const QString f = QStringLiteral("dd.MM.yyyy");
    // Equal dates print one date; with one end open the text ends in "ve sonrası" or "ve öncesi";
    // with no valid date the text is empty, and describeSearch then drops it.
    if (from.isValid() && to.isValid())
        return from == to ? QStringLiteral("Teslim Alınan Tarih: %1").arg(from.toString(f))
                          : QStringLiteral("Teslim Alınan Tarih: %1 - %2").arg(from.toString(f), to.toString(f));
    if (from.isValid())
        return QStringLiteral("Teslim Alınan Tarih: %1 ve sonrası").arg(from.toString(f));
    if (to.isValid())
        return QStringLiteral("Teslim Alınan Tarih: %1 ve öncesi").arg(to.toString(f));
    return {};
}

QString describeSearch(const QStringList& parts, const QString& all)
{
    QStringList given;
    for (const QString& p : parts)
        if (!p.isEmpty())
            given << p;
    // Empty parts are dropped and the rest joined with ", "; when nothing was given, the all text
    // such as "Tüm siparişler" stands alone.
    return given.isEmpty() ? all : given.join(QStringLiteral(", "));
}

namespace {
QString given(const QString& caption, const QString& text)
{
    // Blank text gives nothing; otherwise the caption and the trimmed text, e.g. "Sipariş No: 15".
    return text.trimmed().isEmpty() ? QString() : caption + QStringLiteral(": ") + text.trimmed();
}
// The caption is read as UTF-8 so that the Turkish letters of the literals come through.
QString ticked(bool on, const char* caption) { return on ? QString::fromUtf8(caption) : QString(); }
} // namespace

QString describe(const OrderSearch& s)
{
    return describeSearch({describeDates(s.from, s.to), given(QStringLiteral("Müşteri Adı"), s.ad),
                           given(QStringLiteral("Müşteri Soyadı"), s.soyad), given(QStringLiteral("Sipariş No"), s.siparisNo),
                           ticked(s.odemesiYapilmayanlar, "Ödemesi Yapılmayanlar"),
                           ticked(s.odemesiYapilanlar, "Ödemesi Yapılanlar"),
                           ticked(s.teslimEdilmeyenler, "Teslim Edilmeyenler"), ticked(s.teslimEdilenler, "Teslim Edilenler"),
                           ticked(s.overlok, "Overlok İşlemi Yapılanlar"), ticked(s.sevk1, "1.Sevk"), ticked(s.sevk2, "2.Sevk")},
                          QStringLiteral("Tüm siparişler"));
}

QString describe(const LineSearch& s)
{
    // Line searches carry a single date, passed as both ends, so it prints as one day or not at
    // all.
    return describeSearch({describeDates(s.tarih, s.tarih), given(QStringLiteral("Müşteri Adı"), s.ad),
                           given(QStringLiteral("Müşteri Soyadı"), s.soyad), given(QStringLiteral("Sipariş No"), s.siparisNo),
                           given(QStringLiteral("Halı Tipi"), s.urunAd),
                           ticked(s.odemesiYapilmayanlar, "Ödemesi Yapılmayanlar"),
                           ticked(s.teslimEdilmeyenler, "Teslim Edilmeyenler")},
                          QStringLiteral("Tüm siparişler"));
}

QString describe(const ReportSearch& s)
{
    return describeSearch({describeDates(s.tarih, s.tarih), given(QStringLiteral("Müşteri Adı"), s.ad),
                           given(QStringLiteral("Müşteri Soyadı"), s.soyad), given(QStringLiteral("Sipariş No"), s.siparisNo),
                           ticked(s.odemesiYapilmayanlar, "Ödemesi Yapılmayanlar"),
                           ticked(s.odemesiYapilanlar, "Ödemesi Yapılanlar"),
                           ticked(s.teslimEdilmeyenler, "Teslim Edilmeyenler"), ticked(s.teslimEdilenler, "Teslim Edilenler")},
                          QStringLiteral("Tüm siparişler"));
}

} // namespace orders
