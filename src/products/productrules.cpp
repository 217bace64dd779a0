/*
 * Implements the code rules and product checks of productrules.h. Cuts follow QTextBoundaryFinder
 * grapheme boundaries, so a letter is never split from its combining mark. firstCharacters and
 * lastCharacters turn a character count into a position through characterBounds. The code builders
 * and the checks work on plain strings and QVariants.
 */
#include "products/productrules.h"

#include <QTextBoundaryFinder>
#include <QVector>

namespace products {

namespace {

// The positions where the characters of a text begin, and its end: a character is a letter
// with its combining marks, or a pair of surrogates, never half of one.
QVector<qsizetype> characterBounds(const QString& text)
{
    QVector<qsizetype> bounds;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype p = 0; p >= 0; p = finder.toNextBoundary())
        bounds << p;
    // Appends the end only when the finder did not report it, so bounds always ends with
    // text.size(); an empty text gives [0], that is, zero characters.
    if (bounds.isEmpty() || bounds.last() != text.size())
        bounds << text.size();
    return bounds;
}

} // namespace

QString firstCharacters(const QString& text, int count)
{
    if (count <= 0)
        return {};
    const auto bounds = characterBounds(text);
    const qsizetype characters = bounds.size() - 1;
    if (count >= characters)
        return text;
    return text.left(bounds[count]);
}

QString lastCharacters(const QString& text, int count)
{
    if (count <= 0)
        return {};
    const auto bounds = characterBounds(text);
    const qsizetype characters = bounds.size() - 1;
    if (count >= characters)
        return text;
    // For "Klasik Desen" (12 characters) and count 3, bounds[9] is 9 and the result is "sen".
    return text.mid(bounds[characters - count]);
}

QString grupKodu(const QString& grupAd) { return firstCharacters(grupAd, 3); }

QString markaKodu(const QString& markaAd) { return firstCharacters(markaAd, 3); }

QString urunKodu(const QString& markaKod, const QString& grupKod, const QString& urunAd)
{
    return markaKod + QLatin1Char('-') + grupKod + QLatin1Char('-') + firstCharacters(urunAd, 4)
           + lastCharacters(urunAd, 3);
}

std::optional<FailedCheck> firstFailedCheck(const ProductValues& v)
{
    // Text that is not a number converts to 0 and so counts as not given.
    auto notAboveZero = [](const QVariant& x) { return x.isNull() || !x.isValid() || x.toDouble() <= 0; };
    if (v.urunCinsi.isEmpty())
        return FailedCheck{ProductField::UrunCinsi, QStringLiteral("Halı grubu seçilmeli")};
    if (v.marka.isEmpty())
        return FailedCheck{ProductField::Marka, QStringLiteral("Marka Girilmeli")};
    if (v.urunAd.isEmpty())
        return FailedCheck{ProductField::UrunAd, QStringLiteral("Urun Adı Girilmemiş")};
    if (notAboveZero(v.netFiyat))
        return FailedCheck{ProductField::NetFiyat, QStringLiteral("Net Fiyat Girilmemiş")};
    if (notAboveZero(v.kdvOran))
        return FailedCheck{ProductField::KdvOran, QStringLiteral("KDV Oranı sıfırdan büyük olmalı")};
    return std::nullopt;
}

} // namespace products
