#pragma once
// The rules by which a carpet line is measured and priced, and the derived amounts and texts of
// an order. Pure functions: no database, no widgets.
//
// Sizes are typed in centimetres and the area is kept in square metres, except for the carpet
// types "Mar-Hal-Overlok" and "Mar-Hal-Topllok", whose area is the bare product En × Boy, and
// "Mar-Hal-Yorgiye", which is priced by the piece.
#include <QString>
#include <QVariant>
#include <optional>

namespace orders {

inline const QString kOverlok = QStringLiteral("Mar-Hal-Overlok");
inline const QString kTopllok = QStringLiteral("Mar-Hal-Topllok");
inline const QString kYorgiye = QStringLiteral("Mar-Hal-Yorgiye");

struct LineAmounts {
    double m2 = 0;
    double tutar = 0;
};

// The area and amount shown as soon as Boy is typed: nothing when En is not above 0.
std::optional<LineAmounts> amountsWhenBoyChanges(const QString& haliTipi, double en, double boy, double birimFiyat);

// The area and amount a line is stored with. `m2` is the area the line holds now (typed, or
// computed when Boy changed); for ordinary types it is kept when above 0.
LineAmounts amountsWhenStored(const QString& haliTipi, double en, double boy, double m2, double birimFiyat, int adet);

// The discount amount for a rate in whole percent, without rounding.
double discountAmount(int rate, double total);
// The amount a customer pays: the lines' total less the discount.
double netTutar(double total, double discount);
// What is still to be paid: the net amount (the lines' total less the discount) less what was paid.
double kalanTutar(double total, double discount, double paid);

// Why a line cannot be stored as it stands (empty when it can): a carpet measured by its sizes
// needs a width and a length above 0 (or an area typed above 0), and every line at least one
// piece. The text names the field.
QString lineProblem(const QString& haliTipi, const QVariant& en, const QVariant& boy, double m2, const QVariant& adet);
// Why a discount cannot be given (empty when it can): a rate outside 0-100, or an amount below 0
// or above the order's total.
QString discountRateProblem(int rate);
QString discountAmountProblem(double amount, double total);
// The label of the discount on a receipt: its rate only when the rate produced the amount.
QString discountLabel(int rate, double amount, double total);

// Money as the receipts and messages write it: 1.234,50.
QString moneyText(double amount);
// A telephone number held as the integer of its digits, written the Turkish way:
// 5321112233 -> "0532 111 22 33"; other lengths as their digits; empty for none.
QString phoneText(const QVariant& number);

// "Odendi" / "Odenmedi" for the payment status 1 / anything else.
QString odemeDurumuText(const QVariant& odemeDurumu);
// "Teslim Edildi" / "Teslim Edilmemiş" for the delivery status 1 / anything else.
QString teslimDurumText(const QVariant& teslimDurumu);
// "1.Sevk Saati" for dispatch run 0 (or none given), "2.Sevk Saati" otherwise.
QString sevkZamaniText(const QVariant& sevkSaati);

// A number held in a column, 0 when empty.
double number(const QVariant& v);

} // namespace orders
