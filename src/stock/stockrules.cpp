/*
 * Holds the stock rules as plain functions over Qt values, with no database access: stock codes,
 * line prices and amounts, parsing of typed movement numbers and search fields, the value of what
 * is left and the grouping of the stock report by place. The parsers throw db::ConversionError or
 * InvalidSearch carrying the message to show; the grouping expects rows already sorted by place.
 */
#include "stock/stockrules.h"

#include "db/errors.h"

#include <QStringList>

namespace stock {

QStringList stokYerleri() { return {QStringLiteral("Merkez"), QStringLiteral("Şube")}; }

QString stokKodu(const QString& urunkod, const QString& stokyeri)
{
    return QStringLiteral("ST-") + urunkod + stokyeri;
}

double satirFiyati(int islemturu, double urunSatis, double urunAlis)
{
    // Giris and Iade both take the purchase price; only Cikis takes the sale price.
    return islemturu == Cikis ? urunSatis : urunAlis;
}

std::optional<double> satirTutari(qlonglong miktar, double fiyat)
{
    if (miktar > 0 && fiyat > 0)
        return double(miktar) * fiyat;
    return std::nullopt;
}

qlonglong hareketNumarasi(const QString& text)
{
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw db::ConversionError(
            QStringLiteral("'%1' değeri 'Hareket_Id' alanı için geçerli bir tam sayı değil.").arg(text.left(60)));
    return n;
}

std::optional<double> fiyatAlani(const QString& text, const QString& message)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // With a comma the text is written the Turkish way: dots group the thousands.
    if (t.contains(QLatin1Char(','))) {
        // "1.234,50" becomes "1234.50"; without a comma a dot is the decimal point, so "1.234"
        // reads as 1.234.
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    for (QChar ch : std::as_const(t))
        if (!(ch.isDigit() && ch.unicode() < 128) && ch != QLatin1Char('.') && ch != QLatin1Char('-'))
            throw InvalidSearch(message);
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        throw InvalidSearch(message);
    return v;
}

std::optional<qlonglong> sayiAlani(const QString& text, const QString& message)
{
    QString t = text;
    // Only spaces are removed, anywhere in the text: "12 34" counts as 1234.
    t.remove(QLatin1Char(' '));
    if (t.isEmpty())
        return std::nullopt;
    for (QChar ch : std::as_const(t))
        if (!ch.isDigit() || ch.unicode() > 127)
            throw InvalidSearch(message);
    bool ok = false;
    // Digits too many to fit in a qlonglong fail here.
    const qlonglong v = t.toLongLong(&ok);
    if (!ok)
        throw InvalidSearch(message);
    return v;
}

double stokDegeri(qlonglong kalanAdet, double urunSatis, qlonglong kdvOran)
{
    return double(kalanAdet) * urunSatis * (1.0 + double(kdvOran) / 100.0);
}

QList<QVariantMap> yereGoreGrupla(const QList<QVariantMap>& rows)
{
    const QString yer = QStringLiteral("Stok_Yeri");
    QList<QVariantMap> out = rows;
    int first = 0;
    for (int i = 0; i < out.size(); ++i) {
        const QString place = out[i].value(yer).toString();
        // A group ends at the last row or where the next row's place differs; rows of one place
        // that are not next to each other become separate groups.
        if (i + 1 < out.size() && out[i + 1].value(yer).toString() == place)
            continue;
        // Rows first..i are one place.
        qlonglong kalan = 0, bos = 0;
        double tutar = 0;
        for (int j = first; j <= i; ++j) {
            kalan += out[j].value(QStringLiteral("Kalan_Adet")).toLongLong();
            bos += out[j].value(QStringLiteral("bosstokadedi")).toLongLong();
            tutar += out[j].value(QStringLiteral("ToplamTutar")).toDouble();
        }
        // A one-row group carries both the heading and the totals on that single row.
        out[first].insert(QStringLiteral("grupBasligi"), place);
        out[i].insert(QStringLiteral("grupSonu"), place);
        out[i].insert(QStringLiteral("grupKalanAdet"), kalan);
        out[i].insert(QStringLiteral("grupBosAdet"), bos);
        out[i].insert(QStringLiteral("grupToplamTutar"), tutar);
        first = i + 1;
    }
    return out;
}

} // namespace stock
