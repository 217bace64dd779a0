#pragma once
// The invoice data sets and the steps taken on them, without widgets: the headers and lines of
// the received invoices (fatura_master, fatura_detay) and of the issued ones
// (faturacikis_master, faturacikis_detay), and the list of received invoice lines
// (gelenfaturalar) with its search conditions.
//
// A line belongs to its invoice by the header's key (FaturaID = the header's ID); its Faturano
// repeats the header's typed number, which is not unique. Deleting a header deletes its lines
// in the same transaction. Every typed search text reaches the database as a bound value.
#include "db/criteria.h"
#include "handoff/accountpick.h"
#include "handoff/invoicelines.h"
#include "invoices/invoicetotals.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
class DataSet;
} // namespace db

namespace invoices {

using handoff::InvoiceKind;

struct InvoiceTables {
    QString master; // fatura_master or faturacikis_master
    QString detail; // fatura_detay or faturacikis_detay
};
InvoiceTables tablesOf(InvoiceKind kind);

// The column of a line that holds its header's ID.
inline const QString kLinkColumn = QStringLiteral("FaturaID");

// ---------------------------------------------------------------- entry

// The header table, every column, in the order stored.
void defineHeaderTable(db::DataSet& header, InvoiceKind kind);
// A new header: dated today, of the first type (purchase or sale).
void setHeaderDefaults(db::DataSet& header, const QDate& today);
// The header fill from the customer picker: the invoice address and tax data of the customer,
// dated today, of the first type, the customer's number.
void takeCustomer(db::DataSet& header, const handoff::AccountChoice& customer, const QDate& today);

// The line table, every column, in the order stored.
void defineLineTable(db::DataSet& lines, InvoiceKind kind);
// The lines of one header; none for a header not stored yet (no ID).
db::Criteria linesOf(const QVariant& headerId);
// A chosen product on a line: its code, one piece, its group as the kind of goods, its invoice
// price.
void putProduct(db::DataSet& line, const handoff::ProductChoice& product);

// The VAT rate of the product with the code (the first such product), when there is one.
std::optional<qlonglong> productRate(db::Connection& c, const QString& urunKodu);
// The stored lines of a header with their products' rates; `exceptLineId` leaves one out (the
// line about to be stored again).
QList<LineAmount> storedLineAmounts(db::Connection& c, InvoiceKind kind, const QVariant& headerId,
                                    const QVariant& exceptLineId = {});
// Gives the stored lines of a header the header's number, after the number was changed; the
// number of lines changed.
int renumberLines(db::Connection& c, InvoiceKind kind, const QVariant& headerId, const QVariant& faturano);
// Deletes the current header and its lines in one transaction. A header not stored yet is only
// dropped.
void removeInvoice(db::DataSet& header, InvoiceKind kind);

// ---------------------------------------------------------------- query

// The received invoice lines with their header and product name (read only).
void defineInvoiceQuery(db::DataSet& list);

struct InvoiceSearch {
    QString urunCinsi; // exactly this kind of goods
    QString urunAdi;   // product names that begin with this
    QString urunKodu;  // product codes that begin with this
    QString faturaNo;  // as typed; a whole number when given
    QString aboneNo;   // as typed; a whole number when given
    QDate from, to;    // either may be left out; both days included whole
};
// The search's conditions: lines with a quantity above 0, and one condition per criterion
// given. Throws db::ConversionError when an invoice or subscriber number is not a number.
db::Criteria invoiceQueryCriteria(const InvoiceSearch& search);

} // namespace invoices
