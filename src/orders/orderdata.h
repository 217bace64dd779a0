#pragma once
// The data sets of the order screens and the steps they take on them, without widgets: the order
// header and line tables, the product list that prices lines, the receipt query with its derived
// fields, the order list, the line query, the discount query, and the search conditions of each.
// Every typed search text reaches the database as a bound value.
#include "handoff/ordering.h"
#include "db/criteria.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QVariantMap>
#include <QString>
#include <QVariant>
#include <functional>

namespace db {
class Connection;
class DataSet;
} // namespace db

namespace orders {

inline const QString kTeslimAlanVarsayilan = QStringLiteral("Dorva Halı Yıkama Teslim Sorumlusu");

// ---------------------------------------------------------------- order entry

// siparis_master, every column.
void defineHeaderTable(db::DataSet& tb);
// The values a new header starts with (collected today, now; nothing paid, nothing delivered).
void setHeaderDefaults(db::DataSet& tb, const QDateTime& now);
// siparis_detay, every column, sorted by carpet type.
void defineLineTable(db::DataSet& tb);
// The rows of one order; an order without a number (or not above 0) has none.
db::Criteria oneOrder(const QVariant& siparisNo, const QString& column = QStringLiteral("SiparisNo"));
// The products a line is chosen from: Urun_Kod, Urun_Ad, Net_Fiyat, in the order they were made.
void defineProductList(db::DataSet& qu);
// After the first line has been worked on only priced products are offered.
db::Criteria pricedProducts();
// The net price of the first product with the code; 0 when there is none.
double netFiyat(db::Connection& c, const QString& urunKod);

// A new line: the order's number when it has one, the carpet type, one piece, no area yet.
void setLineDefaults(db::DataSet& line, const QVariant& siparisNo, const QString& haliTipi);
// Boy was typed: area and amount follow at once when En is above 0. True when they changed.
bool updateAmountsForBoy(db::DataSet& line);
// Just before a line is stored: the current net price of its product, then area and amount by
// its carpet type.
void priceLineForStore(db::DataSet& line, double netFiyat);

// Deletes the current header and its lines in one transaction, so an order stored later under
// the same number starts without lines. A header not stored yet is only dropped. A pending row
// of `lines` (the order's line table) is cancelled first.
void removeOrder(db::DataSet& header, db::DataSet* lines = nullptr);

// The customer chosen for the header: account number, name, surname and full address; the
// telephones fill the header's telephone fields that are still empty.
using CustomerChoice = handoff::OrderCustomer;
void takeCustomer(db::DataSet& header, const CustomerChoice& choice);

// ---------------------------------------------------------------- receipt

// The order receipt: one row per line with its order's header and product name. The data set
// name under which templates read it.
inline const QString kReceiptDataSet = QStringLiteral("frxsiparisRapor");
inline const QString kHeaderDataSet = QStringLiteral("frxDBDataset1");

struct ReceiptOptions {
    // Also select siparis_master.siparisNo (the order entry's copy); the line's own number is
    // then named SiparisNo_1.
    bool withHeaderNo = false;
    // Where payment and delivery state are read; the row itself when not given.
    const db::DataSet* statusFrom = nullptr;
    // NetTutar of a row; empty when not given.
    std::function<QVariant(const db::DataSet&, int row)> netTutar;
};
void defineReceipt(db::DataSet& qu, const ReceiptOptions& options);
// The receipt rows of one order.
db::Criteria receiptOf(const QVariant& siparisNo);

// One row per order among the receipt's lines, for the head and foot of a printed receipt: the
// header's fields (telephones written the Turkish way), the lines' total (Toplam), the number of
// pieces (Adet), NetTutar, what is still owed (Kalan_Tutar) and the discount's label.
inline const QString kReceiptOrders = QStringLiteral("siparisBilgisi");
QList<QVariantMap> receiptOrders(db::DataSet& receipt);

// AdSoyad as the receipts write it: name and surname run together.
QString adSoyadJoined(const QString& ad, const QString& soyad);

// ---------------------------------------------------------------- order query

struct OrderSearch {
    QDate from, to;
    QString ad, soyad;
    QString siparisNo;              // as typed; must be a whole number when given
    bool odemesiYapilmayanlar = false, odemesiYapilanlar = false;
    bool teslimEdilmeyenler = false, teslimEdilenler = false;
    bool overlok = false, sevk1 = false, sevk2 = false;
};
// One row per order that has lines, with its number of carpets and its total; the rows write
// back only OdemeDurumu, Odenen_Tutar, TeslimDurumu, ciktiAlma and iskontoTutari, by number.
void defineOrderList(db::DataSet& qu);
// Throws db::ConversionError when the order number is not a whole number.
db::Criteria orderListCriteria(const OrderSearch& s);
// The header conditions every order search shares: names begin with the typed text, the number
// is equal (throws db::ConversionError when it is not a whole number); empty fields add nothing.
void addHeaderConditions(db::Criteria& c, const QString& ad, const QString& soyad, const QString& siparisNo);
// The payment and delivery boxes every order search shares; a box not ticked adds nothing.
void addStateConditions(db::Criteria& c, bool unpaid, bool paid, bool undelivered, bool delivered);
inline const QStringList kOrderListWritable = {QStringLiteral("OdemeDurumu"), QStringLiteral("Odenen_Tutar"),
                                               QStringLiteral("TeslimDurumu"), QStringLiteral("ciktiAlma"),
                                               QStringLiteral("iskontoTutari")};
inline const QString kKalanTutarSum =
    QStringLiteral("SUM(Toplam_Tutar - IFNULL(iskontoTutari, 0) - IFNULL(Odenen_Tutar, 0))");
inline const QString kListDataSet = QStringLiteral("frxsiparissorgulamaRapor");

// ---------------------------------------------------------------- order detail

struct LineSearch {
    QDate tarih;
    QString ad, soyad;
    QString siparisNo;             // as typed; must be a whole number when given
    QString urunAd;                // a product name as listed; empty for any
    bool odemesiYapilmayanlar = false, teslimEdilmeyenler = false;
};
// One row per line with its header and product name (read only).
void defineLineQuery(db::DataSet& qu);
// The order list's conditions over the same header columns, then the product name.
db::Criteria lineQueryCriteria(const LineSearch& s);

// ---------------------------------------------------------------- discount

// One row per order that has lines: its line total and its discount; writes back only
// iskontoOrani and iskontoTutari, by number.
void defineDiscountQuery(db::DataSet& qu);
db::Criteria discountCriteria(const QString& siparisNo);
// The rate was changed: a rate above 0 sets the amount from the order's total.
void applyDiscountRate(db::DataSet& qu);

// A typed order number as a number; throws db::ConversionError when it is not one.
qlonglong orderNumber(const QString& text);

} // namespace orders
