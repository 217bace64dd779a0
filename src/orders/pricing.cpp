/*
 * Implements the measuring and pricing rules of a carpet line and the texts that receipts and
 * messages show for amounts, statuses and telephones. Every function works only on the values
 * passed in: a screen computes a provisional area and amount with amountsWhenBoyChanges while Boy
 * is typed, the final ones with amountsWhenStored, and asks lineProblem and the discount checks
 * before storing. An empty returned QString means the value is accepted.
 */
#include "orders/pricing.h"

#include <QLocale>
#include <cmath>

namespace orders {

// Null and invalid variants both read as 0, so callers can treat an empty column as zero.
double number(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? 0.0 : v.toDouble();
}

std::optional<LineAmounts> amountsWhenBoyChanges(const QString& haliTipi, double en, double boy, double birimFiyat)
{
    // Written as a negation so that a NaN width is refused along with 0 and negatives.
    if (!(en > 0))
        return std::nullopt;
    LineAmounts a;
    // Overlok multiplies the sizes as given (2 × 3 gives 6); other types convert centimetres to
    // square metres (200 × 300 cm gives 2 × 3 = 6 m2).
    a.m2 = haliTipi == kOverlok ? en * boy : (en / 100.0) * (boy / 100.0);
    a.tutar = a.m2 * birimFiyat;
    return a;
}

LineAmounts amountsWhenStored(const QString& haliTipi, double en, double boy, double m2, double birimFiyat, int adet)
{
    LineAmounts a;
    // Topllok recomputes its area from the sizes and ignores the held m2.
    if (haliTipi == kTopllok) {
        a.m2 = en * boy;
        a.tutar = a.m2 * birimFiyat;
    } else if (haliTipi == kYorgiye) {
        a.m2 = m2;
        a.tutar = adet * birimFiyat;
    } else {
        // A held area above 0 wins; otherwise 150 × 200 cm gives 1.5 × 2 = 3 m2.
        a.m2 = m2 > 0 ? m2 : (en / 100.0) * (boy / 100.0);
        a.tutar = a.m2 * birimFiyat;
    }
    return a;
}

// Rate 15 on a total of 200 gives 30.
double discountAmount(int rate, double total) { return rate * total / 100.0; }
double netTutar(double total, double discount) { return total - discount; }
double kalanTutar(double total, double discount, double paid) { return total - discount - paid; }

QString lineProblem(const QString& haliTipi, const QVariant& en, const QVariant& boy, double m2, const QVariant& adet)
{
    // The piece count is checked before the type, so it applies to Yorgiye too; a null count
    // passes.
    if (!adet.isNull() && adet.toInt() < 1)
        return QStringLiteral("Adet en az 1 olmalıdır.");
    if (haliTipi == kYorgiye) // priced by the piece: the sizes do not count
        return {};
    auto given = [](const QVariant& v) { return !v.isNull() && v.isValid(); };
    // A size that is given must be above 0; an absent size only matters below, when the area is
    // not above 0.
    if (given(en) && !(en.toDouble() > 0))
        return QStringLiteral("En 0'dan büyük olmalıdır.");
    if (given(boy) && !(boy.toDouble() > 0))
        return QStringLiteral("Boy 0'dan büyük olmalıdır.");
    // The message names the first missing size, else the area: En 100, Boy empty, m2 0 gives the
    // Boy message.
    if (!(m2 > 0))
        return !given(en) ? QStringLiteral("En 0'dan büyük olmalıdır.")
               : !given(boy) ? QStringLiteral("Boy 0'dan büyük olmalıdır.")
                             : QStringLiteral("m2 0'dan büyük olmalıdır.");
    return {};
}

QString discountRateProblem(int rate)
{
    // Both bounds are inclusive, so 0 and 100 are accepted.
    if (rate < 0 || rate > 100)
        return QStringLiteral("İskonto oranı 0 ile 100 arasında olmalıdır.");
    return {};
}

QString discountAmountProblem(double amount, double total)
{
    // Half a cent of tolerance keeps an amount computed from the total from being refused for
    // floating-point error.
    if (amount < 0 || amount > total + 0.005)
        return QStringLiteral("İskonto tutarı 0 ile sipariş tutarı (%1) arasında olmalıdır.").arg(moneyText(total));
    return {};
}

QString discountLabel(int rate, double amount, double total)
{
    // Rate 10, total 250, amount 25 matches, so the label carries the rate; a typed amount of 20
    // gives the plain label.
    if (rate > 0 && std::fabs(discountAmount(rate, total) - amount) < 0.005)
        return QStringLiteral("İskonto (%%1)").arg(rate);
    return QStringLiteral("İskonto");
}

QString moneyText(double amount)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(amount, 'f', 2);
}

QString phoneText(const QVariant& number)
{
    // Zero and negative numbers count as no telephone.
    if (number.isNull() || !number.isValid() || number.toLongLong() <= 0)
        return {};
    const QString d = QString::number(number.toLongLong());
    // Only ten digits get grouped; the integer cannot hold a leading zero, so the format adds it.
    if (d.size() != 10)
        return d;
    return QStringLiteral("0%1 %2 %3 %4").arg(d.left(3), d.mid(3, 3), d.mid(6, 2), d.mid(8, 2));
}

QString odemeDurumuText(const QVariant& v)
{
    return !v.isNull() && v.toInt() == 1 ? QStringLiteral("Odendi") : QStringLiteral("Odenmedi");
}

QString teslimDurumText(const QVariant& v)
{
    return !v.isNull() && v.toInt() == 1 ? QStringLiteral("Teslim Edildi") : QStringLiteral("Teslim Edilmemiş");
}

QString sevkZamaniText(const QVariant& v)
{
    // A null value converts to 0 and so reads as the first run.
    return v.toInt() == 0 ? QStringLiteral("1.Sevk Saati") : QStringLiteral("2.Sevk Saati");
}

} // namespace orders
