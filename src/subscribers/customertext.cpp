/*
 * Builds the display texts for a customer from loose parts. adSoyad joins the trimmed name and
 * surname. tamAdres walks the address parts in a fixed order, adds each non-blank part with its
 * suffix and joins the parts with single spaces.
 */
#include "subscribers/customertext.h"

#include <QStringList>

namespace subscribers {

namespace {

// A 0 counts as given, so floor 0 prints "Kat:0"; only invalid, null or blank values are left out.
bool isGiven(const QVariant& v)
{
    return v.isValid() && !v.isNull() && !v.toString().trimmed().isEmpty();
}

} // namespace

QString adSoyad(const QString& ad, const QString& soyad)
{
    QStringList parts;
    if (!ad.trimmed().isEmpty())
        parts << ad.trimmed();
    if (!soyad.trimmed().isEmpty())
        parts << soyad.trimmed();
    return parts.join(QLatin1Char(' '));
}

QString tamAdres(const AddressParts& a)
{
    QStringList parts;
    // Trims each text, so a part made only of spaces adds nothing.
    auto add = [&parts](const QString& text, const QString& suffix) {
        const QString t = text.trimmed();
        if (!t.isEmpty())
            parts << t + suffix;
    };
    add(a.mahalle, QStringLiteral(" mah."));
    add(a.cadde, QStringLiteral(" cad."));
    add(a.sokak, QStringLiteral(" sk."));
    add(a.site, QStringLiteral(" sitesi"));
    add(a.apt, QStringLiteral(" Apt."));
    // After an apartment name the number reads "No:5"; on its own it is just the number.
    if (!a.no.trimmed().isEmpty())
        parts << (a.apt.trimmed().isEmpty() ? a.no.trimmed() : QStringLiteral("No:") + a.no.trimmed());
    if (isGiven(a.kat))
        parts << QStringLiteral("Kat:") + a.kat.toString().trimmed();
    if (isGiven(a.daire))
        parts << QStringLiteral("Daire:") + a.daire.toString().trimmed();
    // The district comes last before the detail, with no suffix.
    add(a.ilce, QString());
    const QString detay = a.adresDetay.trimmed();
    if (!detay.isEmpty())
        parts << QLatin1Char('(') + detay + QLatin1Char(')');
    return parts.join(QLatin1Char(' '));
}

} // namespace subscribers
