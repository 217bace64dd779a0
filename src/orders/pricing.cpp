#include "orders/pricing.h"

namespace orders {

double number(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? 0.0 : v.toDouble();
}

std::optional<LineAmounts> amountsWhenBoyChanges(const QString& haliTipi, double en, double boy, double birimFiyat)
{
    if (!(en > 0))
        return std::nullopt;
    LineAmounts a;
    a.m2 = haliTipi == kOverlok ? en * boy : (en / 100.0) * (boy / 100.0);
    a.tutar = a.m2 * birimFiyat;
    return a;
}

LineAmounts amountsWhenStored(const QString& haliTipi, double en, double boy, double m2, double birimFiyat, int adet)
{
    LineAmounts a;
    if (haliTipi == kTopllok) {
        a.m2 = en * boy;
        a.tutar = a.m2 * birimFiyat;
    } else if (haliTipi == kYorgiye) {
        a.m2 = m2;
        a.tutar = adet * birimFiyat;
    } else {
        a.m2 = m2 > 0 ? m2 : (en / 100.0) * (boy / 100.0);
        a.tutar = a.m2 * birimFiyat;
    }
    return a;
}

double discountAmount(int rate, double total) { return rate * total / 100.0; }
double netTutar(double total, double discount) { return total - discount; }
double kalanTutar(double total, double paid) { return total - paid; }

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
    return v.toInt() == 0 ? QStringLiteral("1.Sevk Saati") : QStringLiteral("2.Sevk Saati");
}

} // namespace orders
