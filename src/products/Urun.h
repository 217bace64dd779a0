#pragma once
// The product definition screen "Ürün Tanımlama": three pages over the product groups
// (urun_grup), the brands (marka) and the products (urun_tanimla), the product page first.
// Codes are made from names whenever a row is stored; a product is checked before it is stored
// (the checks inform, the store goes on). Opened modally, a new instance each time.
#include "screen/screen.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace db {
class DataSet;
}
namespace screen {
class Grid;
class Navigator;
} // namespace screen

namespace products {

enum class ProductField;

class Tfrmurun : public screen::Screen {
    Q_OBJECT
public:
    explicit Tfrmurun(screen::Registry& registry, QWidget* parent = nullptr);

    db::DataSet* grupTablosu() const { return tbUrunGrup; }
    db::DataSet* markaTablosu() const { return tbMarka; }
    db::DataSet* urunTablosu() const { return tbUrun; }

private:
    QWidget* buildGroupPage();
    QWidget* buildBrandPage();
    QWidget* buildProductPage();
    // Before a product is stored: its code, then the checks (errors of both are shown and the
    // store goes on).
    void urunKaydetmedenOnce(db::DataSet& d);
    QWidget* fieldWidget(ProductField field) const;

    db::DataSet *tbUrunGrup, *tbMarka, *tbUrun;
    QTabWidget* pageControl;
    QLineEdit *edGrupKod, *edGrupAd, *edMarkaKod, *edMarkaAd;
    QLineEdit *edUrunKod, *edUrunAd, *edBirimFiyat, *edKDVOran, *edNetFiyat, *edFaturaFiyati, *edAlisFiyati, *edSatisFiyati;
    QComboBox *comboUrunCinsi, *comboMarka, *comboBirim;
    screen::Navigator *navGrup, *navMarka, *navUrun;
    screen::Grid *viewGrup, *viewMarka, *viewUrun;
};

} // namespace products
