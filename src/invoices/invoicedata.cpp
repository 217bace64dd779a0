/*
 * Holds the invoice data steps that need no widgets: table names per kind, the header and line
 * data set definitions and defaults, the filter that ties lines to a header's ID, product and rate
 * lookups, the stored line amounts the totals are built from, renumbering of lines, deletion of a
 * whole invoice, and the received-lines query with its criteria. The SQL written here takes values
 * as bound parameters; only table names from tablesOf are spliced into its text.
 */
#include "invoices/invoicedata.h"

#include "db/connection.h"
#include "db/dataset.h"
#include "db/errors.h"

#include <QSqlQuery>

namespace invoices {

namespace {

// Parses a typed whole number after trimming: ' 42 ' gives 42, while '4a' or '4.5' throws
// ConversionError naming the field's caption and quoting at most 40 characters of the text.
qlonglong wholeNumber(const QString& text, const QString& caption)
{
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw db::ConversionError(QStringLiteral("\"%1\" alanına bir sayı yazınız: '%2' sayı değil.")
                                      .arg(caption, text.trimmed().left(40)));
    return n;
}

} // namespace

InvoiceTables tablesOf(InvoiceKind kind)
{
    if (kind == InvoiceKind::Incoming)
        return {QStringLiteral("fatura_master"), QStringLiteral("fatura_detay")};
    return {QStringLiteral("faturacikis_master"), QStringLiteral("faturacikis_detay")};
}

// ---------------------------------------------------------------- entry

void defineHeaderTable(db::DataSet& header, InvoiceKind kind)
{
    header.setTable(tablesOf(kind).master);
    header.setOrderBy(QStringLiteral("ID"));
}

void setHeaderDefaults(db::DataSet& header, const QDate& today)
{
    header.setValue(QStringLiteral("Tarih"), QDateTime(today, QTime(0, 0)));
    header.setValue(QStringLiteral("FaturaTipi"), 1);
}

void takeCustomer(db::DataSet& header, const handoff::AccountChoice& customer, const QDate& today)
{
    // Address and tax office are cut to 145 and 105 characters; the defaults are applied after
    // them, so taking a customer also resets the date to today and the type to 1.
    header.setValue(QStringLiteral("FaturaAdresi"), customer.faturaAdresi.left(145));
    header.setValue(QStringLiteral("VergiDairesi"), customer.fvd.left(105));
    header.setValue(QStringLiteral("VergiNo"), customer.fvno);
    setHeaderDefaults(header, today);
    header.setValue(QStringLiteral("Aboneno"), customer.aboneno);
}

void defineLineTable(db::DataSet& lines, InvoiceKind kind)
{
    lines.setTable(tablesOf(kind).detail);
    lines.setOrderBy(QStringLiteral("ID"));
    lines.setCriteria(linesOf(QVariant()));
}

db::Criteria linesOf(const QVariant& headerId)
{
    db::Criteria c;
    // A header not yet stored has a null or invalid ID; the condition 1 = 0 then matches no line
    // at all, rather than the lines whose link is null.
    if (headerId.isNull() || !headerId.isValid())
        c.raw(QStringLiteral("1 = 0"));
    else
        c.equals(kLinkColumn, headerId);
    return c;
}

void putProduct(db::DataSet& line, const handoff::ProductChoice& product)
{
    line.setValue(QStringLiteral("Urunkodu"), product.urunKod);
    line.setValue(QStringLiteral("Miktar"), 1);
    line.setValue(QStringLiteral("Mal_Cins"), product.grupAd);
    line.setValue(QStringLiteral("Fiyat"), product.faturaAlis);
}

std::optional<qlonglong> productRate(db::Connection& c, const QString& urunKodu)
{
    // Several products may share a code, and the lowest ID wins; no row and a null rate both give
    // nullopt.
    const QVariant v = c.scalar(QStringLiteral("SELECT KDV_Oran FROM urun_tanimla WHERE Urun_Kod = ? ORDER BY ID LIMIT 1"),
                                {urunKodu});
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

QList<LineAmount> storedLineAmounts(db::Connection& c, InvoiceKind kind, const QVariant& headerId,
                                    const QVariant& exceptLineId)
{
    QList<LineAmount> lines;
    if (headerId.isNull() || !headerId.isValid())
        return lines;
    // Each line's rate is looked up by product code with the same lowest-ID rule as productRate;
    // an unknown product or a null rate leaves the line's rate at LineAmount's default, and a null
    // Tutar counts as 0.
    QString sql = QStringLiteral("SELECT d.Tutar, (SELECT u.KDV_Oran FROM urun_tanimla u WHERE u.Urun_Kod = d.Urunkodu "
                                 "ORDER BY u.ID LIMIT 1) FROM %1 d WHERE d.FaturaID = ?")
                      .arg(tablesOf(kind).detail);
    QVariantList params{headerId};
    // Leaving out the line about to be stored again lets the caller add it with its new amount
    // instead of counting it twice.
    if (!exceptLineId.isNull() && exceptLineId.isValid()) {
        sql += QStringLiteral(" AND d.ID <> ?");
        params << exceptLineId;
    }
    QSqlQuery q = c.exec(sql, params);
    while (q.next()) {
        LineAmount l;
        l.tutar = q.value(0).toDouble();
        if (!q.value(1).isNull())
            l.rate = q.value(1).toLongLong();
        lines << l;
    }
    return lines;
}

int renumberLines(db::Connection& c, InvoiceKind kind, const QVariant& headerId, const QVariant& faturano)
{
    if (headerId.isNull() || faturano.isNull())
        return 0;
    // Only lines whose number differs are updated, so the count is 0 when nothing changed; a null
    // ID or a null number changes nothing.
    return c.execute(QStringLiteral("UPDATE %1 SET Faturano = ? WHERE FaturaID = ? AND Faturano <> ?").arg(tablesOf(kind).detail),
              {faturano, headerId, faturano});
}

void removeInvoice(db::DataSet& header, InvoiceKind kind)
{
    if (!header.isOpen() || header.isEmpty())
        return;
    // A header still being inserted has no stored row, so dropping the insert is the whole
    // deletion.
    if (header.state() == db::DataSet::State::Insert) {
        header.cancel();
        return;
    }
    header.cancel(); // an edit in progress is dropped
    // Read after the cancel, so this is the key of the stored row.
    const QVariant id = header.value(QStringLiteral("ID"));
    db::Connection* c = header.connection();
    // Lines go first, then the header, in one transaction; any exception rolls both back and is
    // passed on.
    c->transaction();
    try {
        c->execute(QStringLiteral("DELETE FROM %1 WHERE FaturaID = ?").arg(tablesOf(kind).detail), {id});
        header.remove();
        c->commit();
    } catch (...) {
        c->rollback();
        throw;
    }
}

// ---------------------------------------------------------------- query

void defineInvoiceQuery(db::DataSet& list)
{
    list.setQuery(QStringLiteral("SELECT Faturano, Aboneno, FaturaAdresi, Tarih, Toplam_Tutar, Urunkodu, Mal_Cins, Miktar, "
                                 "Fiyat, Urun_Ad FROM gelenfaturalar"));
    list.setOrderBy(QStringLiteral("Tarih, Faturano, Urunkodu"));
    list.setReadOnly(true);
}

db::Criteria invoiceQueryCriteria(const InvoiceSearch& s)
{
    db::Criteria c;
    // Always present, so even a search with no criteria lists only lines with a quantity above 0.
    c.raw(QStringLiteral("Miktar > 0"));
    if (!s.urunAdi.isEmpty())
        c.beginsWith(QStringLiteral("Urun_Ad"), s.urunAdi);
    if (!s.urunKodu.isEmpty())
        c.beginsWith(QStringLiteral("Urunkodu"), s.urunKodu);
    // The kind of goods must match exactly and is not trimmed, unlike the two numbers.
    if (!s.urunCinsi.isEmpty())
        c.equals(QStringLiteral("Mal_Cins"), s.urunCinsi);
    if (!s.aboneNo.trimmed().isEmpty())
        c.equals(QStringLiteral("Aboneno"), wholeNumber(s.aboneNo, QStringLiteral("AboneNo :")));
    if (!s.faturaNo.trimmed().isEmpty())
        c.equals(QStringLiteral("Faturano"), wholeNumber(s.faturaNo, QStringLiteral("Fatura No :")));
    // One date alone still applies; the other is passed on as an invalid date.
    if (s.from.isValid() || s.to.isValid())
        c.dateRange(QStringLiteral("Tarih"), s.from, s.to);
    return c;
}

} // namespace invoices
