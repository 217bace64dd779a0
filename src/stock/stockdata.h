#pragma once
// The stock data sets and statements, as the stock screens use them:
//
// - the movement lines (stok_hareket), shown one movement at a time;
// - the movement number, taken from the database's own counter (see nextMovementNumber);
// - the prices of a product, for the price of a line;
// - the movement list (the view stokhareket) and the stock list (the view stoksorgulama) with
//   their search conditions, every typed value bound;
// - the product kind and brand names the search lists offer.
#include "db/criteria.h"
#include "stock/stockrules.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class Connection;
class DataSet;
} // namespace db

namespace stock {

// ---- Stock entry ----

// stok_hareket, every column, in the order the lines were stored.
void defineLineTable(db::DataSet& ds);
// The lines of one movement; no line at all for a null number.
db::Criteria hareketSatirlari(const QVariant& hareketId);
// The values of a new line: today, the time now, "Merkez", quantity 0, Islem_Tutar 0, "Çıkış".
void setNewLineDefaults(db::DataSet& line, const QDateTime& now);
// Prepares a line for storing: its price from its product by its movement type (whatever was
// typed), its amount when quantity and price are above 0, its stock code and the movement
// number. Throws db::ConversionError when the movement number is not a whole number.
void prepareLineForStore(db::DataSet& line, const QString& hareketIdText);

// A new movement number: one more than the last number handed out, and above every line ID and
// movement number stored. Taken atomically by the database, so two desks never get the same one.
qlonglong nextMovementNumber(db::Connection& connection);

// A product's prices; both 0 when the product does not exist or has no price (the first product
// with the code, when several have it).
struct ProductPrices {
    double satis = 0;
    double alis = 0;
};
ProductPrices productPrices(db::Connection& connection, const QString& urunKod);

// The lookup lists of the entry screen: key and name.
QString productListSql();                 // Urun_Kod, Urun_Ad of every product
QString dealerListSql();                  // Aboneno, cariad of the dealers (group BAYII)
QVariantList dealerListParams();

// ---- Movement list ----

// Every line of stokhareket, newest first. Read only.
void defineMovementList(db::DataSet& ds);

// The movement list's search fields; empty ones add no condition.
struct MovementSearch {
    QString hareketId;  // exactly this movement (digits)
    QString urunAdi;    // product names that begin with this
    QString urunKodu;   // product codes that begin with this
    QString urunCinsi;  // exactly this kind
    QString marka;      // exactly this brand
    QString ad;         // customer first names that begin with this
    QString soyad;      // customer surnames that begin with this
    QString aboneNo;    // exactly this customer (digits)
    QDate tarih;        // lines of exactly this day
};
// The search: lines with a quantity above 0 and every condition given. Throws InvalidSearch
// for a movement or customer number that is not a number.
db::Criteria movementCriteria(const MovementSearch& s);

// ---- Stock list ----

// What is left of every stock code with 0 or more left, sorted by place and stock code, with
// the calculated ToplamTutar (the value of what is left, see stokDegeri). Read only.
void defineStockList(db::DataSet& ds);
// The SQL aggregate of ToplamTutar over the rows shown (for the footer).
QString stockValueSumExpression();

struct StockSearch {
    QString urunAdi;   // product names that begin with this
    QString urunKodu;  // product codes that begin with this
    QString urunCinsi; // exactly this group
    QString marka;     // exactly this brand
    QString stokYeri;  // exactly this place
    QString adet;      // exactly this many left (digits)
    QString fiyat;     // exactly this sale price ("12,5" or "12.5")
};
// Throws InvalidSearch for a count or price that is not a number.
db::Criteria stockCriteria(const StockSearch& s);

// ---- Search lists ----

// The kind (group) names and the brand names, each once, as the server gives them.
QStringList kindNames(db::Connection& connection);
QStringList brandNames(db::Connection& connection);

// The business's name for the heading of the printed lists (the first company defined; empty
// when there is none).
QString companyName(db::Connection& connection);

} // namespace stock
