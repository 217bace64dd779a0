#pragma once
// The product picker's hand-off to the invoice screens: a chosen product goes onto the
// current line of the incoming invoice entry (picker mode 2) or of the issued invoices.
#include <QString>
#include <QVariant>

namespace handoff {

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

enum class InvoiceKind { Incoming, Issued };

class InvoiceLines {
public:
    virtual ~InvoiceLines() = default;
    // Puts the product on the current line of the current invoice screen of that kind:
    // Urunkodu = urunKod, Miktar = 1, Mal_Cins = grupAd, Fiyat = faturaAlis; the VAT rate
    // becomes kdvOran; the focus goes to the line's "Ürünkodu" column. False when no such
    // screen is open.
    virtual bool putProduct(InvoiceKind kind, const ProductChoice& product) = 0;
};

} // namespace handoff
