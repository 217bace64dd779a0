#pragma once
// The rules of the product tables, free of data sets and widgets:
//
// - Codes are made from names. A group's and a brand's code is the first three characters of
//   its name (the whole name when shorter). A product's code is "<brand>-<group>-" followed by
//   the first four and the last three characters of its name: brand "Mer", group "Yün", name
//   "Klasik Desen" give "Mer-Yün-Klassen"; a name shorter than four characters stands whole and
//   then again as its last three ("Ab" gives "AbAb").
//   Characters are what a reader counts: "Yün Halı" gives "Yün", never a cut letter, also where
//   a letter is written as a base letter and a combining mark.
// - The checks of a product before it is stored, in order; the first that fails is shown.
#include <QString>
#include <QVariant>
#include <optional>

namespace products {

// The first `count` characters of a text (the whole text when it is shorter).
QString firstCharacters(const QString& text, int count);
// The last `count` characters of a text (the whole text when it is shorter).
QString lastCharacters(const QString& text, int count);

// urun_grup.Grup_Kod from Grup_Ad; marka.Marka_Kod from Marka_Ad.
QString grupKodu(const QString& grupAd);
QString markaKodu(const QString& markaAd);
// urun_tanimla.Urun_Kod from the brand code, the group code and the product's name.
QString urunKodu(const QString& markaKod, const QString& grupKod, const QString& urunAd);

// A product's values as the checks see them.
struct ProductValues {
    QString urunCinsi;  // Urun_Cinsi, the group code
    QString marka;      // Marka, the brand code
    QString urunAd;     // Urun_Ad
    QVariant netFiyat;  // Net_Fiyat (null when not given)
    QVariant kdvOran;   // KDV_Oran (null when not given)
};

enum class ProductField { UrunCinsi, Marka, UrunAd, NetFiyat, KdvOran };

struct FailedCheck {
    ProductField field; // the field that gets the focus
    QString message;    // the plain message shown
};

// The first check that fails, in this order: group chosen, brand chosen, name given, net price
// above 0, VAT rate above 0. None when all pass. The checks inform; they never stop a save.
std::optional<FailedCheck> firstFailedCheck(const ProductValues& values);

} // namespace products
