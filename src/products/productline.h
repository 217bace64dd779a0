#pragma once
// What the product picker hands on, and to whom, without knowing the invoice screens that take
// it. In opening mode 2 the picker gives the product to the current incoming invoice entry,
// in every other mode to the current issued-invoice screen; each implements ProductLineTarget.
//
// The program names the two screens once at start-up (the main window does):
//
//   products::setProductLineTargetLookup(
//       [](screen::Registry& r, products::InvoiceScreen s) -> products::ProductLineTarget* {
//           if (s == products::InvoiceScreen::Incoming)
//               return r.current<Tfrmgelenfatura>();
//           return r.current<Tfrmkesilenfatura>();
//       });
#include <QString>
#include <QVariant>
#include <functional>

namespace screen {
class Registry;
}

namespace products {

// A product as the picker lists it.
struct ProductChoice {
    QString urunKod;     // urun_tanimla.Urun_Kod: the line's Urunkodu
    QString urunAd;      // urun_tanimla.Urun_Ad
    QString grupAd;      // urun_grup.Grup_Ad: the line's Mal_Cins
    QString markaAd;     // marka.Marka_Ad
    QVariant faturaAlis; // urun_tanimla.Fatura_Alis: the line's Fiyat (null when not set)
    QVariant urunAlis;   // urun_tanimla.Urun_Alis (null when not set)
    QVariant kdvOran;    // urun_tanimla.KDV_Oran: the invoice's VAT rate
    QString stokYeri;    // urun_tanimla.Stok_Yeri
};

class ProductLineTarget {
public:
    virtual ~ProductLineTarget() = default;
    // Puts the product on the screen's current line: Urunkodu = urunKod, Miktar = 1,
    // Mal_Cins = grupAd, Fiyat = faturaAlis; the VAT rate becomes kdvOran; the focus goes to the
    // line's "Ürünkodu" column. The screen also shows itself where it needs to.
    virtual void putOnCurrentLine(const ProductChoice& product) = 0;
};

enum class InvoiceScreen { Incoming, Issued };

// The picker's opening mode that hands products to the incoming invoice entry.
constexpr int IncomingInvoiceMode = 2;
// Which invoice screen a picker opened in this mode serves.
constexpr InvoiceScreen invoiceScreenFor(int openingMode)
{
    return openingMode == IncomingInvoiceMode ? InvoiceScreen::Incoming : InvoiceScreen::Issued;
}

using ProductLineTargetLookup = std::function<ProductLineTarget*(screen::Registry&, InvoiceScreen)>;

void setProductLineTargetLookup(ProductLineTargetLookup lookup);
// The screen that takes a picked product now, or nullptr when there is none.
ProductLineTarget* productLineTarget(screen::Registry& registry, InvoiceScreen screen);

} // namespace products
