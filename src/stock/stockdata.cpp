/*
 * Defines the stock screens' data sets and queries on db::DataSet, db::Criteria and
 * db::Connection, feeding database values through the rules of stockrules. Stock entry uses the
 * line table filtered to one movement, the new-line defaults, the preparation before posting and
 * the movement counter. The movement and stock lists get read-only queries plus criteria built
 * from the search structs; their number fields go through sayiAlani and fiyatAlani, which throw
 * InvalidSearch before the criteria are returned. The lookup helpers read one column into a string
 * list.
 */
#include "stock/stockdata.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/errors.h"

#include <QDateTime>
#include <QSqlQuery>

namespace stock {

namespace {

const QString kHareketId = QStringLiteral("Hareket_Id");

// Collects the first column of every result row as text, in the order the server returns them.
QStringList names(db::Connection& c, const QString& sql)
{
    QSqlQuery q = c.exec(sql);
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace

// ---------------------------------------------------------------- stock entry

void defineLineTable(db::DataSet& ds)
{
    ds.setTable(QStringLiteral("stok_hareket"));
}

db::Criteria hareketSatirlari(const QVariant& hareketId)
{
    db::Criteria c;
    bool ok = false;
    const qlonglong n = hareketId.toLongLong(&ok);
    // A null or non-numeric number gives the always-false condition 1 = 0, so the data set shows
    // no line rather than every line.
    if (hareketId.isNull() || !ok)
        return c.raw(QStringLiteral("1 = 0"));
    return c.equals(kHareketId, n);
}

void setNewLineDefaults(db::DataSet& line, const QDateTime& now)
{
    line.setValue(QStringLiteral("islemtarihi"), now.date());
    line.setValue(QStringLiteral("islemsaati"), now);
    // The first place of stokYerleri is the default place.
    line.setValue(QStringLiteral("stokyeri"), stokYerleri().first());
    line.setValue(QStringLiteral("Miktar"), 0);
    line.setValue(QStringLiteral("Islem_Tutar"), 0.0);
    // New lines start as outgoing (Cikis), so unless the type is changed they are priced at the
    // sale price.
    line.setValue(QStringLiteral("islemturu"), int(Cikis));
}

void prepareLineForStore(db::DataSet& line, const QString& hareketIdText)
{
    // Parsed first, so a number that is not a whole number throws before any value of the line is
    // changed.
    const qlonglong hareketId = hareketNumarasi(hareketIdText);
    const QString urunkod = line.value(QStringLiteral("urunkod")).toString();
    const ProductPrices prices = productPrices(*line.connection(), urunkod);
    // The price comes from the product row by type, replacing whatever was typed into Urun_Fiyat;
    // islemturu 0 (Giris) takes Urun_Alis, 2 (Cikis) takes Urun_Satis.
    const double fiyat = satirFiyati(line.value(QStringLiteral("islemturu")).toInt(), prices.satis, prices.alis);
    line.setValue(QStringLiteral("Urun_Fiyat"), fiyat);
    // Miktar 3 at 12.5 sets 37.5; with a quantity or price of 0 or below, Toplam_Tutar keeps
    // whatever value it had.
    if (const auto tutar = satirTutari(line.value(QStringLiteral("Miktar")).toLongLong(), fiyat))
        line.setValue(QStringLiteral("Toplam_Tutar"), *tutar);
    // Product H01 in Merkez gives ST-H01Merkez.
    line.setValue(QStringLiteral("Stok_kodu"), stokKodu(urunkod, line.value(QStringLiteral("stokyeri")).toString()));
    line.setValue(kHareketId, hareketId);
}

qlonglong nextMovementNumber(db::Connection& connection)
{
    // One statement under the counter row's lock; the number comes back as its insert id. A
    // cluster refuses one of two simultaneous raises as a deadlock: that desk asks again.
    static const QString sql = QStringLiteral(
        "UPDATE stock_movement_number"
        "   SET last_number = LAST_INSERT_ID(GREATEST(last_number,"
        "       (SELECT COALESCE(MAX(ID), 0) FROM stok_hareket),"
        "       (SELECT COALESCE(MAX(Hareket_Id), 0) FROM stok_hareket)) + 1)"
        " WHERE id = 1");
    // Up to three attempts: only server error code 1213 is retried; any other server error, and
    // the third 1213, are rethrown.
    for (int attempt = 1;; ++attempt) {
        try {
            // The new number is one above the greatest of the counter, every line ID and every
            // Hareket_Id: counter 40, largest ID 52, largest Hareket_Id 45 gives 53, and the
            // counter becomes 53.
            const qlonglong n = connection.exec(sql).lastInsertId().toLongLong();
            // A result of 0 or less is treated as a missing counter row and thrown.
            if (n <= 0)
                throw db::ServerError(QStringLiteral("The stock movement number counter is missing"));
            return n;
        } catch (const db::ServerError& e) {
            if (e.code() != 1213 || attempt == 3)
                throw;
        }
    }
}

ProductPrices productPrices(db::Connection& connection, const QString& urunKod)
{
    ProductPrices p;
    // An empty code runs no query and gives 0 for both prices.
    if (urunKod.isEmpty())
        return p;
    // Bound parameter; ORDER BY ID LIMIT 1 picks the product with the lowest ID when a code is
    // repeated.
    QSqlQuery q = connection.exec(QStringLiteral("SELECT Urun_Satis, Urun_Alis FROM urun_tanimla WHERE Urun_Kod = ?"
                                                 " ORDER BY ID LIMIT 1"),
                                  {urunKod});
    if (q.next()) {
        p.satis = q.value(0).toDouble();
        p.alis = q.value(1).toDouble();
    }
    return p;
}

QString productListSql() { return QStringLiteral("SELECT Urun_Kod, Urun_Ad FROM urun_tanimla ORDER BY Urun_Ad, ID"); }

QString dealerListSql()
{
    return QStringLiteral("SELECT Aboneno, cariad FROM cari WHERE C_Grup = ? ORDER BY cariad, Aboneno");
}

// The group value bound to the ? of dealerListSql.
QVariantList dealerListParams() { return {QStringLiteral("BAYII")}; }

// ---------------------------------------------------------------- movement list

void defineMovementList(db::DataSet& ds)
{
    ds.setQuery(QStringLiteral("SELECT * FROM stokhareket"));
    // Newest day first, then the higher ID first within a day.
    ds.setOrderBy(QStringLiteral("islemtarihi DESC, ID DESC"));
    ds.setReadOnly(true);
}

db::Criteria movementCriteria(const MovementSearch& s)
{
    db::Criteria c;
    // Always added, so lines with a quantity of 0 or below never appear, whatever else is
    // searched.
    c.raw(QStringLiteral("Miktar > 0"));
    // The two number fields are checked in this order, so a bad Hareket_Id throws before the
    // customer number is looked at.
    if (auto n = sayiAlani(s.hareketId, QStringLiteral("Hareket_Id alanına yalnızca rakam giriniz.")))
        c.equals(kHareketId, *n);
    if (!s.urunAdi.isEmpty())
        c.beginsWith(QStringLiteral("Urun_Ad"), s.urunAdi);
    if (!s.urunKodu.isEmpty())
        c.beginsWith(QStringLiteral("Urun_Kod"), s.urunKodu);
    if (!s.urunCinsi.isEmpty())
        c.equals(QStringLiteral("Urun_cinsi"), s.urunCinsi);
    if (!s.marka.isEmpty())
        c.equals(QStringLiteral("Marka_Ad"), s.marka);
    if (!s.ad.isEmpty())
        c.beginsWith(QStringLiteral("cariad"), s.ad);
    if (!s.soyad.isEmpty())
        c.beginsWith(QStringLiteral("carisoyad"), s.soyad);
    if (auto n = sayiAlani(s.aboneNo, QStringLiteral("Abone No alanına yalnızca rakam giriniz.")))
        c.equals(QStringLiteral("Aboneno"), *n);
    // A one-day range: from and to are the same date.
    if (s.tarih.isValid())
        c.dateRange(QStringLiteral("islemtarihi"), s.tarih, s.tarih);
    return c;
}

// ---------------------------------------------------------------- stock list

void defineStockList(db::DataSet& ds)
{
    // The fixed condition keeps rows with Kalan_Adet above -1, that is 0 or more left.
    ds.setQuery(QStringLiteral("SELECT * FROM stoksorgulama"), QStringLiteral("Kalan_Adet > -1"));
    ds.setOrderBy(QStringLiteral("Stok_Yeri, StokKodu"));
    ds.setReadOnly(true);
    // Computed per row on the client from three columns: 4 left × 10.0 × (1 + 18/100) gives 47.2.
    ds.addCalculated(QStringLiteral("ToplamTutar"), QMetaType::Double, [](const db::DataSet& d, int row) {
        return QVariant(stokDegeri(d.valueAt(row, QStringLiteral("Kalan_Adet")).toLongLong(),
                                   d.valueAt(row, QStringLiteral("Urun_Satis")).toDouble(),
                                   d.valueAt(row, QStringLiteral("KDV_Oran")).toLongLong()));
    });
}

// The same formula as stokDegeri, written in SQL for the footer total.
QString stockValueSumExpression() { return QStringLiteral("SUM(Kalan_Adet * Urun_Satis * (1 + KDV_Oran / 100))"); }

db::Criteria stockCriteria(const StockSearch& s)
{
    db::Criteria c;
    if (!s.urunAdi.isEmpty())
        c.beginsWith(QStringLiteral("Urun_Ad"), s.urunAdi);
    if (!s.urunKodu.isEmpty())
        c.beginsWith(QStringLiteral("Urun_Kod"), s.urunKodu);
    if (!s.urunCinsi.isEmpty())
        c.equals(QStringLiteral("Grup_Ad"), s.urunCinsi);
    if (!s.marka.isEmpty())
        c.equals(QStringLiteral("Marka_Ad"), s.marka);
    if (!s.stokYeri.isEmpty())
        c.equals(QStringLiteral("Stok_Yeri"), s.stokYeri);
    if (auto n = sayiAlani(s.adet, QStringLiteral("Adet alanına yalnızca rakam giriniz.")))
        c.equals(QStringLiteral("Kalan_Adet"), *n);
    // The price accepts a decimal comma, so "12,5" matches a sale price of 12.5.
    if (auto f = fiyatAlani(s.fiyat, QStringLiteral("Fiyat alanına bir sayı giriniz.")))
        c.equals(QStringLiteral("Urun_Satis"), *f);
    return c;
}

// ---------------------------------------------------------------- search lists

QStringList kindNames(db::Connection& connection)
{
    return names(connection, QStringLiteral("SELECT DISTINCT Grup_Ad FROM urun_grup"));
}

QStringList brandNames(db::Connection& connection)
{
    return names(connection, QStringLiteral("SELECT DISTINCT Marka_Ad FROM marka"));
}

QString companyName(db::Connection& connection)
{
    return connection.scalar(QStringLiteral("SELECT Firma_Ad FROM firma ORDER BY ID LIMIT 1")).toString();
}

} // namespace stock
