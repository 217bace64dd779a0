#pragma once
// The order book kept outside order entry, without widgets: the waiting single-line orders and
// their confirmation, the order headers as corrected and cancelled, and the order report list
// with its print marks. Every typed search text reaches the database as a bound value.
#include "db/criteria.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace db {
class Connection;
class DataSet;
} // namespace db

namespace orders {

// ---------------------------------------------------------------- order numbers

// Is the order number taken by a stored order?
bool orderNumberInUse(db::Connection& c, qlonglong siparisNo);
// The first number after `from` that no order uses.
qlonglong nextFreeOrderNumber(db::Connection& c, qlonglong from);
// "Bu sipariş numarası zaten kullanılmış" with the next free number proposed.
QString duplicateOrderNumberText(db::Connection& c, qlonglong siparisNo);

// ---------------------------------------------------------------- waiting single-line orders

// The orders of `siparis` still waiting (SiparisDurumu 0), oldest first, with the product's name
// (urunAdi) and the name of the customer the order's Aboneno belongs to (cariad, carisoyad: the
// account holder's name, or the customer's own name when the account holder has none). A row
// writes back, by ID, only the columns the confirmation grid edits.
void defineWaitingOrders(db::DataSet& qu);
// The waiting orders of customers with this first name (all of them for an empty text).
db::Criteria waitingOrdersNamed(const QString& ad);

// ---------------------------------------------------------------- correcting and cancelling

struct CancelSearch {
    QString ad, soyad;
    QDate from, to;
    QString siparisNo;              // as typed; must be a whole number when given
};
// Order headers with a number above 0: number, collection date, name and surname; the last three
// are written back by number.
void defineOrderHeaders(db::DataSet& qu);
// Throws db::ConversionError when the order number is not a whole number.
db::Criteria orderHeaderCriteria(const CancelSearch& s);
// The number of headers the criteria select.
qlonglong countOrders(db::Connection& c, const db::Criteria& headers);
// Deletes, in one transaction, the headers the criteria select (conditions on siparis_master)
// and every line of those orders. `expected` is the number the operator agreed to: when the
// selection no longer holds that many orders (another desk added or removed one meanwhile),
// nothing is deleted and db::ConflictError is raised. Returns the number of headers deleted.
qlonglong removeOrders(db::Connection& c, const db::Criteria& headers, qlonglong expected);

// ---------------------------------------------------------------- order report

struct ReportSearch {
    QDate tarih;
    QString ad, soyad;
    QString siparisNo;              // as typed; must be a whole number when given
    bool odemesiYapilmayanlar = false, odemesiYapilanlar = false;
    bool teslimEdilmeyenler = false, teslimEdilenler = false;
};
// One row per order that has lines: halıadedi (the number of its lines), its line total
// (Toplam_Tutar) and header fields; only ciktiAlma is written back, by number.
void defineOrderReport(db::DataSet& qu);
// Throws db::ConversionError when the order number is not a whole number.
db::Criteria orderReportCriteria(const ReportSearch& s);
// The orders marked for printing.
db::Criteria markedForPrinting();
// The figures summed under the report list, in this order: the orders' totals (Toplam_Tutar) and
// their carpets (halıadedi).
QStringList orderReportFooterFields();
// Those figures over the orders the report's criteria select, from their lines in one statement:
// the orders' totals add up to the total of their lines and their carpets to the number of
// lines, so the orders need not be grouped first.
QVariantList orderReportFigures(const db::DataSet& report);

// ---------------------------------------------------------------- printed headings

// The business's own name, address and telephones from its company definition (the first
// company): firmaAd, firmaAdres, firmaTelefon (written the Turkish way); empty texts when none.
QVariantMap companyFields(db::Connection& c);

// The search behind a printed list, in words ("Teslim Alınan Tarih: 01.12.2026 - 11.12.2026,
// Müşteri Adı: Ali, Ödemesi Yapılmayanlar"); `all` when nothing narrows it.
QString describeDates(const QDate& from, const QDate& to);
QString describeSearch(const QStringList& parts, const QString& all);
struct OrderSearch;
struct LineSearch;
QString describe(const OrderSearch& s);
QString describe(const LineSearch& s);
QString describe(const ReportSearch& s);

} // namespace orders
