/*
 * Backs order entry, receipts, the order list, the line detail and discount editing on the header
 * table siparis_master, the line table siparis_detay and the product table urun_tanimla. Define
 * functions set up a data set's SQL, write-back table and calculated fields, and criteria
 * functions turn a typed search into conditions. Typed order numbers pass through orderNumber,
 * which throws on bad text, while oneOrder makes an unusable number select nothing. The receipt
 * definition is reused by the line query, and receiptOrders folds its one-row-per-line result into
 * one map per order, using the pricing helpers for totals, balances and labels.
 */
#include "orders/orderdata.h"
#include "orders/pricing.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/errors.h"

#include <QHash>

namespace orders {

namespace {

// Reads the asked-for row rather than the current one, because the calculated-field lambdas are
// called per row with that row's index.
QVariant value(const db::DataSet& ds, int row, const QString& field)
{
    return ds.valueAt(row, field);
}

// Skips the write only when the field already holds a non-null value equal to v; a null field is
// always written.
void setIfDifferent(db::DataSet& ds, const QString& field, const QVariant& v)
{
    const QVariant now = ds.value(field);
    if (now.isNull() || now != v)
        ds.setValue(field, v);
}

} // namespace

// The text is trimmed before parsing, so " 42 " gives 42, while "4a2" or a blank text throws
// ConversionError quoting at most 40 characters; zero and negative numbers are returned as they
// are.
qlonglong orderNumber(const QString& text)
{
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw db::ConversionError(QStringLiteral("'%1' geçerli bir sipariş numarası değil.").arg(text.trimmed().left(40)));
    return n;
}

// ---------------------------------------------------------------- order entry

void defineHeaderTable(db::DataSet& tb)
{
    tb.setTable(QStringLiteral("siparis_master"));
}

// A new header starts received today, unpaid, undelivered and with zero amounts and discount;
// Teslimalinan_Tarih holds the start of today's date with no time.
void setHeaderDefaults(db::DataSet& tb, const QDateTime& now)
{
    tb.setValue(QStringLiteral("Teslimalinan_Tarih"), now.date().startOfDay());
    // The time of day alone, on the date-time column's zero date.
    tb.setValue(QStringLiteral("Teslimalinan_Saat"), QDateTime(QDate(1899, 12, 30), now.time()));
    tb.setValue(QStringLiteral("OdemeDurumu"), 0);
    tb.setValue(QStringLiteral("Odenen_Tutar"), 0.0);
    tb.setValue(QStringLiteral("Toplam_Tutar"), 0.0);
    tb.setValue(QStringLiteral("TeslimDurumu"), 0);
    tb.setValue(QStringLiteral("iskontoOrani"), 0);
    tb.setValue(QStringLiteral("iskontoTutari"), 0.0);
    tb.setValue(QStringLiteral("Teslim_Alan"), kTeslimAlanVarsayilan);
}

// Lines are listed grouped by product code and, within one code, in the order their IDs were
// given.
void defineLineTable(db::DataSet& tb)
{
    tb.setTable(QStringLiteral("siparis_detay"));
    tb.setOrderBy(QStringLiteral("t.HaliTipi, t.ID"));
}

// The criteria for one order, on the given column: a null value, non-numeric text, zero or a
// negative number yields the condition "1 = 0", which selects no rows instead of every row, so
// "abc" or 0 shows nothing and "17" selects column = 17.
db::Criteria oneOrder(const QVariant& siparisNo, const QString& column)
{
    db::Criteria c;
    bool ok = false;
    const qlonglong n = siparisNo.toLongLong(&ok);
    if (siparisNo.isNull() || !ok || n <= 0)
        return c.raw(QStringLiteral("1 = 0"));
    return c.equals(column, n);
}

// Read-only product list, ordered by ID, for picking a line's product code.
void defineProductList(db::DataSet& qu)
{
    qu.setQuery(QStringLiteral("SELECT Urun_Kod, Urun_Ad, Net_Fiyat FROM urun_tanimla"));
    qu.setOrderBy(QStringLiteral("ID"));
    qu.setReadOnly(true);
}

db::Criteria pricedProducts()
{
    return db::Criteria().raw(QStringLiteral("Net_Fiyat > 0"));
}

// An empty code returns 0 without a query; the code is bound, and with duplicate codes the row
// with the lowest ID supplies the price.
double netFiyat(db::Connection& c, const QString& urunKod)
{
    if (urunKod.isEmpty())
        return 0;
    const QVariant v = c.scalar(QStringLiteral("SELECT Net_Fiyat FROM urun_tanimla WHERE Urun_Kod = ? ORDER BY ID LIMIT 1"),
                                {urunKod});
    return number(v);
}

// The order number is set only when one is given and the product code only when non-empty, so a
// caller can leave either for later; Adet always starts at 1 and m2 at 0.
void setLineDefaults(db::DataSet& line, const QVariant& siparisNo, const QString& haliTipi)
{
    if (!siparisNo.isNull() && siparisNo.isValid())
        line.setValue(QStringLiteral("SiparisNo"), siparisNo);
    if (!haliTipi.isEmpty())
        line.setValue(QStringLiteral("HaliTipi"), haliTipi);
    line.setValue(QStringLiteral("Adet"), 1);
    line.setValue(QStringLiteral("m2"), 0.0);
}

// Recomputes m2 and Tutar from product code, En, Boy and Birim_Fiyat; when amountsWhenBoyChanges
// gives no result the line is left untouched and false is returned.
bool updateAmountsForBoy(db::DataSet& line)
{
    const auto a = amountsWhenBoyChanges(line.value(QStringLiteral("HaliTipi")).toString(),
                                         number(line.value(QStringLiteral("En"))), number(line.value(QStringLiteral("Boy"))),
                                         number(line.value(QStringLiteral("Birim_Fiyat"))));
    if (!a)
        return false;
    line.setValue(QStringLiteral("m2"), a->m2);
    line.setValue(QStringLiteral("Tutar"), a->tutar);
    return true;
}

// Fixes the line's price, area and amount just before it is stored; a null Adet counts as 1, and
// setIfDifferent leaves fields that already hold the computed value unwritten.
void priceLineForStore(db::DataSet& line, double price)
{
    setIfDifferent(line, QStringLiteral("Birim_Fiyat"), price);
    const QVariant adet = line.value(QStringLiteral("Adet"));
    const LineAmounts a = amountsWhenStored(line.value(QStringLiteral("HaliTipi")).toString(),
                                            number(line.value(QStringLiteral("En"))),
                                            number(line.value(QStringLiteral("Boy"))),
                                            number(line.value(QStringLiteral("m2"))), price,
                                            adet.isNull() ? 1 : adet.toInt());
    setIfDifferent(line, QStringLiteral("m2"), a.m2);
    setIfDifferent(line, QStringLiteral("Tutar"), a.tutar);
}

// Nothing happens when the header set is closed or has no current row.
void removeOrder(db::DataSet& header, db::DataSet* lines)
{
    if (!header.isOpen() || header.isEmpty())
        return;
    // A line still being typed is dropped, never saved: saved now it would land inside the
    // delete and stay behind without its order.
    if (lines && lines->hasPendingChanges())
        lines->cancel();
    // A header that was never stored only needs its insert cancelled; no rows exist to delete.
    if (header.state() == db::DataSet::State::Insert) {
        header.cancel();
        return;
    }
    header.cancel(); // an edit in progress is dropped; the stored number counts
    // Read after the cancel, so the number is the stored one even if the operator had typed a
    // different one.
    const QVariant no = header.value(QStringLiteral("SiparisNo"));
    db::Connection* c = header.connection();
    // The lines are deleted by order number before the header row is removed, and both are
    // committed together by t.commit().
    db::Transaction t(*c);
    c->execute(QStringLiteral("DELETE FROM siparis_detay WHERE SiparisNo = ?"), {no});
    header.remove();
    t.commit();
}

// Name and surname are cut to 45 characters and the address to 165; phones are copied only when
// the choice has a positive number and the header's phone is still null, so a phone already
// entered is kept.
void takeCustomer(db::DataSet& header, const CustomerChoice& choice)
{
    header.setValue(QStringLiteral("MusteriNo"), choice.musteriNo);
    header.setValue(QStringLiteral("musAd"), choice.ad.left(45));
    header.setValue(QStringLiteral("musSoyad"), choice.soyad.left(45));
    header.setValue(QStringLiteral("Adres"), choice.adres.left(165));
    auto given = [](const QVariant& v) { return !v.isNull() && v.isValid() && v.toLongLong() > 0; };
    if (given(choice.telefon1) && header.value(QStringLiteral("telefon1")).isNull())
        header.setValue(QStringLiteral("telefon1"), choice.telefon1);
    if (given(choice.telefon2) && header.value(QStringLiteral("telefon2")).isNull())
        header.setValue(QStringLiteral("telefon2"), choice.telefon2);
}

// ---------------------------------------------------------------- receipt

QString adSoyadJoined(const QString& ad, const QString& soyad) { return ad + soyad; }

// Joins header, lines and products into one row per line; with withHeaderNo the header number is
// selected as siparisNo and the line's number is renamed SiparisNo_1 so the two columns do not
// share a name.
void defineReceipt(db::DataSet& qu, const ReceiptOptions& o)
{
    QString sql = QStringLiteral("SELECT ");
    if (o.withHeaderNo)
        sql += QStringLiteral("siparis_master.siparisNo, ");
    sql += QStringLiteral(
        "siparis_master.Teslimalinan_Tarih, siparis_master.iskontoOrani, siparis_master.iskontoTutari, "
        "siparis_master.telefon1, siparis_master.Aciklama, siparis_master.telefon2, siparis_master.Teslim_Alan, "
        "siparis_master.OdemeDurumu, siparis_master.musAd, siparis_master.musSoyad, siparis_master.Adres, ");
    sql += o.withHeaderNo ? QStringLiteral("siparis_detay.SiparisNo AS SiparisNo_1, ")
                          : QStringLiteral("siparis_detay.SiparisNo, ");
    sql += QStringLiteral(
        "siparis_detay.En, siparis_detay.Boy, siparis_detay.m2, siparis_detay.Birim_Fiyat, siparis_detay.Tutar, "
        "urun_tanimla.Urun_Ad, siparis_detay.HaliTipi, siparis_master.TeslimDurumu, "
        "siparis_master.Teslimedilecek_Tarih, siparis_detay.Adet, siparis_master.Odenen_Tutar "
        "FROM siparis_master, siparis_detay, urun_tanimla");
    // The second argument carries the join conditions tying each line to its product and its
    // header.
    qu.setQuery(sql, QStringLiteral("urun_tanimla.Urun_kod = siparis_detay.HaliTipi "
                                    "AND siparis_master.SiparisNo = siparis_detay.SiparisNo"));
    qu.setOrderBy(QStringLiteral("siparis_detay.SiparisNo, siparis_detay.ID"));
    qu.setReadOnly(true);

    // When statusFrom is open with a current row, payment and delivery texts come from that row
    // for every receipt row, so freshly edited statuses print before the receipt rows hold them.
    const db::DataSet* from = o.statusFrom;
    auto status = [from](const db::DataSet& d, int row, const QString& field) {
        if (from && from->isOpen() && from->currentRow() >= 0)
            return from->value(field);
        return value(d, row, field);
    };
    qu.addCalculated(QStringLiteral("Odeme_Durumu"), QMetaType::QString, [status](const db::DataSet& d, int row) {
        return QVariant(odemeDurumuText(status(d, row, QStringLiteral("OdemeDurumu"))));
    });
    qu.addCalculated(QStringLiteral("TeslimDurum"), QMetaType::QString, [status](const db::DataSet& d, int row) {
        return QVariant(teslimDurumText(status(d, row, QStringLiteral("TeslimDurumu"))));
    });
    qu.addCalculated(QStringLiteral("AdSoyad"), QMetaType::QString, [](const db::DataSet& d, int row) {
        return QVariant(adSoyadJoined(value(d, row, QStringLiteral("musAd")).toString(),
                                      value(d, row, QStringLiteral("musSoyad")).toString()));
    });
    // Without a netTutar function the field stays null and receiptOrders computes it from the
    // summed lines.
    auto net = o.netTutar;
    qu.addCalculated(QStringLiteral("NetTutar"), QMetaType::Double, [net](const db::DataSet& d, int row) {
        return net ? net(d, row) : QVariant();
    });
}

// Groups receipt rows by order number in first-seen order; the map at holds each number's index in
// out, and the first row of an order supplies its header fields.
QList<QVariantMap> receiptOrders(db::DataSet& qu)
{
    QList<QVariantMap> out;
    if (!qu.isOpen())
        return out;
    // All rows are fetched first so rowCount covers every line, not only those loaded so far.
    qu.fetchAll();
    // SiparisNo_1 exists only when the receipt was defined with withHeaderNo.
    const QString noField = qu.hasField(QStringLiteral("SiparisNo_1")) ? QStringLiteral("SiparisNo_1")
                                                                       : QStringLiteral("SiparisNo");
    QHash<qlonglong, int> at;
    for (int r = 0; r < qu.rowCount(); ++r) {
        const qlonglong no = qu.valueAt(r, noField).toLongLong();
        auto it = at.find(no);
        if (it == at.end()) {
            QVariantMap o;
            o.insert(QStringLiteral("SiparisNo"), no);
            for (const char* f : {"Teslimalinan_Tarih", "Teslimedilecek_Tarih", "musAd", "musSoyad", "AdSoyad", "Adres",
                                  "telefon1", "telefon2", "Teslim_Alan", "Aciklama", "Odeme_Durumu", "TeslimDurum",
                                  "iskontoOrani", "iskontoTutari", "NetTutar", "Odenen_Tutar"})
                o.insert(QLatin1String(f), qu.valueAt(r, QLatin1String(f)));
            o.insert(QStringLiteral("Toplam"), 0.0);
            o.insert(QStringLiteral("Adet"), 0);
            it = at.insert(no, int(out.size()));
            out << o;
        }
        QVariantMap& o = out[*it];
        // Example: lines with Tutar 100 and 50 and Adet 2 and null give Toplam 150 and Adet 3, a
        // null Adet counting as one carpet.
        o[QStringLiteral("Toplam")] = o[QStringLiteral("Toplam")].toDouble() + number(qu.valueAt(r, QStringLiteral("Tutar")));
        const QVariant adet = qu.valueAt(r, QStringLiteral("Adet"));
        o[QStringLiteral("Adet")] = o[QStringLiteral("Adet")].toInt() + (adet.isNull() ? 1 : adet.toInt());
    }
    // Runs after all lines are summed, since the net amount, balance and discount label need the
    // order's full total; a NetTutar already computed by the receipt's function is kept.
    for (QVariantMap& o : out) {
        const double total = o[QStringLiteral("Toplam")].toDouble();
        const double discount = number(o.value(QStringLiteral("iskontoTutari")));
        if (o.value(QStringLiteral("NetTutar")).isNull())
            o[QStringLiteral("NetTutar")] = netTutar(total, discount);
        o[QStringLiteral("Kalan_Tutar")] = kalanTutar(total, discount, number(o.value(QStringLiteral("Odenen_Tutar"))));
        o[QStringLiteral("iskontoEtiketi")] = discountLabel(o.value(QStringLiteral("iskontoOrani")).toInt(), discount, total);
        o[QStringLiteral("telefon1")] = phoneText(o.value(QStringLiteral("telefon1")));
        o[QStringLiteral("telefon2")] = phoneText(o.value(QStringLiteral("telefon2")));
    }
    return out;
}

db::Criteria receiptOf(const QVariant& siparisNo)
{
    return oneOrder(siparisNo, QStringLiteral("siparis_detay.SiparisNo"));
}

// ---------------------------------------------------------------- order query

void defineOrderList(db::DataSet& qu)
{
    // One row per order, grouped by the fourth argument; the inner join leaves out orders without
    // lines, halıadedi is the summed Adet as an integer and Toplam_Tutar the summed line amounts.
    qu.setQuery(QStringLiteral(
                    "SELECT CAST(SUM(siparis_detay.Adet) AS SIGNED) AS halıadedi, siparis_master.Aciklama, "
                    "siparis_master.telefon1, siparis_master.ciktiAlma, siparis_master.iskontoTutari, "
                    "siparis_master.Teslimalinan_Tarih, siparis_master.siparisNo, siparis_master.Teslim_Alan, "
                    "siparis_master.OdemeDurumu, siparis_master.musAd, siparis_master.musSoyad, siparis_master.Adres, "
                    "SUM(siparis_detay.Tutar) AS Toplam_Tutar, siparis_master.Odenen_Tutar, "
                    "siparis_master.TeslimDurumu, siparis_master.sevkSaati, siparis_master.overlokDurumu, "
                    "siparis_master.overlokSayisi "
                    "FROM siparis_master JOIN siparis_detay ON siparis_master.SiparisNo = siparis_detay.SiparisNo"),
                {}, {}, QStringLiteral("siparis_master.SiparisNo"));
    // Edits write back to siparis_master by SiparisNo, and only the columns in kOrderListWritable.
    qu.setUpdateTable(QStringLiteral("siparis_master"), {QStringLiteral("SiparisNo")}, kOrderListWritable);
    // The balance uses the summed line total, not the header's own Toplam_Tutar column.
    qu.addCalculated(QStringLiteral("Kalan_Tutar"), QMetaType::Double, [](const db::DataSet& d, int row) {
        return QVariant(kalanTutar(number(value(d, row, QStringLiteral("Toplam_Tutar"))),
                                   number(value(d, row, QStringLiteral("iskontoTutari"))),
                                   number(value(d, row, QStringLiteral("Odenen_Tutar")))));
    });
    qu.addCalculated(QStringLiteral("Odeme_Durumu"), QMetaType::QString, [](const db::DataSet& d, int row) {
        return QVariant(odemeDurumuText(value(d, row, QStringLiteral("OdemeDurumu"))));
    });
    qu.addCalculated(QStringLiteral("TeslimDurum"), QMetaType::QString, [](const db::DataSet& d, int row) {
        return QVariant(teslimDurumText(value(d, row, QStringLiteral("TeslimDurumu"))));
    });
    qu.addCalculated(QStringLiteral("sevkZamani"), QMetaType::QString, [](const db::DataSet& d, int row) {
        return QVariant(sevkZamaniText(value(d, row, QStringLiteral("sevkSaati"))));
    });
    qu.addCalculated(QStringLiteral("AdSoyad"), QMetaType::QString, [](const db::DataSet& d, int row) {
        return QVariant(value(d, row, QStringLiteral("musAd")).toString() + QLatin1Char(' ')
                        + value(d, row, QStringLiteral("musSoyad")).toString());
    });
}

db::Criteria orderListCriteria(const OrderSearch& s)
{
    // The order list and the order detail search the same header columns the same way.
    db::Criteria c;
    c.dateRange(QStringLiteral("siparis_master.Teslimalinan_Tarih"), s.from, s.to);
    addHeaderConditions(c, s.ad, s.soyad, s.siparisNo);
    addStateConditions(c, s.odemesiYapilmayanlar, s.odemesiYapilanlar, s.teslimEdilmeyenler, s.teslimEdilenler);
    // The first dispatch choice selects sevkSaati 0, the second 1; overlok selects orders with
    // overlokDurumu 1.
    if (s.sevk1)
        c.raw(QStringLiteral("siparis_master.sevkSaati = 0"));
    if (s.sevk2)
        c.raw(QStringLiteral("siparis_master.sevkSaati = 1"));
    if (s.overlok)
        c.raw(QStringLiteral("siparis_master.overlokDurumu = 1"));
    return c;
}

// Name and surname match by prefix, so "Al" finds "Ali"; a blank order number adds nothing, and a
// non-numeric one throws ConversionError from orderNumber.
void addHeaderConditions(db::Criteria& c, const QString& ad, const QString& soyad, const QString& siparisNo)
{
    if (!ad.isEmpty())
        c.beginsWith(QStringLiteral("siparis_master.musAd"), ad);
    if (!soyad.isEmpty())
        c.beginsWith(QStringLiteral("siparis_master.musSoyad"), soyad);
    if (!siparisNo.trimmed().isEmpty())
        c.equals(QStringLiteral("siparis_master.SiparisNo"), orderNumber(siparisNo));
}

// Each flag adds its own fixed condition on the header's payment or delivery state.
void addStateConditions(db::Criteria& c, bool unpaid, bool paid, bool undelivered, bool delivered)
{
    if (unpaid)
        c.raw(QStringLiteral("siparis_master.OdemeDurumu = 0"));
    if (paid)
        c.raw(QStringLiteral("siparis_master.OdemeDurumu = 1"));
    if (undelivered)
        c.raw(QStringLiteral("siparis_master.TeslimDurumu = 0"));
    if (delivered)
        c.raw(QStringLiteral("siparis_master.TeslimDurumu = 1"));
}

// ---------------------------------------------------------------- order detail

void defineLineQuery(db::DataSet& qu)
{
    // Default options: no separate header number, statuses read from each row, and NetTutar left
    // null.
    defineReceipt(qu, {});
}

// Reuses the order-list conditions with the single date as both ends of the range; only the unpaid
// and undelivered flags are carried over, and the product name must match exactly.
db::Criteria lineQueryCriteria(const LineSearch& s)
{
    OrderSearch o;
    o.from = o.to = s.tarih; // one whole day, or any day
    o.ad = s.ad;
    o.soyad = s.soyad;
    o.siparisNo = s.siparisNo;
    o.odemesiYapilmayanlar = s.odemesiYapilmayanlar;
    o.teslimEdilmeyenler = s.teslimEdilmeyenler;
    db::Criteria c = orderListCriteria(o);
    if (!s.urunAd.isEmpty())
        c.equals(QStringLiteral("urun_tanimla.Urun_Ad"), s.urunAd);
    return c;
}

// ---------------------------------------------------------------- discount

void defineDiscountQuery(db::DataSet& qu)
{
    // One row per order with its lines' summed amount as siparisTutar; only the discount rate and
    // amount are written back, by SiparisNo.
    qu.setQuery(QStringLiteral("SELECT SUM(siparis_detay.Tutar) AS siparisTutar, siparis_master.SiparisNo, "
                               "siparis_master.iskontoOrani, siparis_master.iskontoTutari "
                               "FROM siparis_detay JOIN siparis_master ON siparis_master.SiparisNo = siparis_detay.SiparisNo"),
                {}, {}, QStringLiteral("siparis_master.SiparisNo"));
    qu.setUpdateTable(QStringLiteral("siparis_master"), {QStringLiteral("SiparisNo")},
                      {QStringLiteral("iskontoOrani"), QStringLiteral("iskontoTutari")});
    qu.addCalculated(QStringLiteral("NetTutar"), QMetaType::Double, [](const db::DataSet& d, int row) {
        return QVariant(netTutar(number(value(d, row, QStringLiteral("siparisTutar"))),
                                 number(value(d, row, QStringLiteral("iskontoTutari")))));
    });
}

// A blank number adds no condition; any other text must parse as a whole number or ConversionError
// is thrown.
db::Criteria discountCriteria(const QString& siparisNo)
{
    db::Criteria c;
    if (!siparisNo.trimmed().isEmpty())
        c.equals(QStringLiteral("siparis_master.SiparisNo"), orderNumber(siparisNo));
    return c;
}

// Only a positive rate recalculates the amount from the order's line total; with rate 0 a typed
// iskontoTutari is left as it is.
void applyDiscountRate(db::DataSet& qu)
{
    const int rate = qu.value(QStringLiteral("iskontoOrani")).toInt();
    if (rate > 0)
        qu.setValue(QStringLiteral("iskontoTutari"),
                    discountAmount(rate, number(qu.value(QStringLiteral("siparisTutar")))));
}

} // namespace orders
