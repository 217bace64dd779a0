#pragma once
// The amounts of an invoice, without a database: a line's amount and its checks, and the
// invoice's subtotal, value added tax and total.
//
// Each line is taxed at the rate of its own product (a whole percentage); lines of the same
// rate are summed first, so an invoice of one rate gets exactly subtotal × rate / 100. A line
// whose product is not known takes the rate of the product last chosen on the screen; when
// there is none either, the tax cannot be worked out and the totals are refused.
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace invoices {

// What Enter on a line's amount, and storing a line, find.
enum class LineCheck {
    Ok,         // quantity and price above 0: the amount is quantity × price
    NoPrice,    // "Fiyat grilmemis"
    NoQuantity  // "Miktar Girilmemis"
};
LineCheck checkLine(const QVariant& miktar, const QVariant& fiyat);
// The message of a failed check (empty for Ok).
QString lineCheckMessage(LineCheck check);
// Miktar × Fiyat.
double lineAmount(const QVariant& miktar, const QVariant& fiyat);

struct LineAmount {
    double tutar = 0;
    std::optional<qlonglong> rate; // the line's product's VAT rate, when the product is known
};

struct InvoiceTotals {
    double araTutar = 0; // the sum of the lines' amounts
    double kdv = 0;      // value added tax
    double toplam = 0;   // araTutar + kdv
};

// Throws db::ConversionError when a line has no rate of its own and no rate is held.
InvoiceTotals invoiceTotals(const QList<LineAmount>& lines, std::optional<qlonglong> heldRate);

} // namespace invoices
