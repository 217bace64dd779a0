/*
 * Checks a line, works out its amount and works out an invoice's subtotal, tax and total from
 * plain values, with no database; a null or invalid value counts as 0.
 */
#include "invoices/invoicetotals.h"

#include "db/errors.h"

#include <map>

namespace invoices {

namespace {
double number(const QVariant& v) { return v.isNull() || !v.isValid() ? 0.0 : v.toDouble(); }
} // namespace

LineCheck checkLine(const QVariant& miktar, const QVariant& fiyat)
{
    // Quantity is checked before price, so a line missing both reports NoQuantity; zero, negative
    // and missing values all fail the check.
    if (!(number(miktar) > 0))
        return LineCheck::NoQuantity;
    if (!(number(fiyat) > 0))
        return LineCheck::NoPrice;
    return LineCheck::Ok;
}

QString lineCheckMessage(LineCheck check)
{
    switch (check) {
    case LineCheck::Ok: return {};
    case LineCheck::NoPrice: return QStringLiteral("Fiyat grilmemis");
    case LineCheck::NoQuantity: return QStringLiteral("Miktar Girilmemis");
    }
    return {};
}

double lineAmount(const QVariant& miktar, const QVariant& fiyat) { return number(miktar) * number(fiyat); }

InvoiceTotals invoiceTotals(const QList<LineAmount>& lines, std::optional<qlonglong> heldRate)
{
    // Lines are summed per rate before any tax is taken: two 18% lines of 100 and 50 give
    // byRate[18] = 150, kdv 27 and toplam 177.
    std::map<qlonglong, double> byRate;
    InvoiceTotals t;
    for (const LineAmount& l : lines) {
        const std::optional<qlonglong> rate = l.rate ? l.rate : heldRate;
        if (!rate)
            throw db::ConversionError(
                QStringLiteral("KDV oranı bilinmiyor: faturadaki bir ürün tanımlı değil ve ekranda ürün seçilmedi."));
        byRate[*rate] += l.tutar;
        t.araTutar += l.tutar;
    }
    for (const auto& [rate, sum] : byRate)
        t.kdv += sum * double(rate) / 100.0;
    t.toplam = t.araTutar + t.kdv;
    return t;
}

} // namespace invoices
