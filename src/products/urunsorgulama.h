#pragma once
// The product query "Ürün Sorgulama": lists products with their group, brand, prices and VAT
// rate, narrowed by group, brand, name and code, and serves as the product picker of the two
// invoice screens: a click on a product puts it on the current line of the invoice screen that
// opened the picker (opening mode 2: the incoming invoice entry; any other: the issued
// invoices). See handoff/invoicelines.h. Opened beside the invoice screen, a new instance each time.
#include "screen/screen.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace db {
class DataSet;
}
namespace screen {
class Grid;
}

namespace products {

class Tfrmurunsorgulama : public screen::Screen {
    Q_OBJECT
public:
    explicit Tfrmurunsorgulama(screen::Registry& registry, QWidget* parent = nullptr);

    // Rebuilds the product list from the search fields.
    void sorguOlustur();
    // Hands the product on a row of the list to the invoice screen the picker serves.
    void urunSec(int row);

    db::DataSet* urunListesi() const { return quUrun; }

protected:
    void afterShow() override;

private:
    void listeleriDoldur();

    db::DataSet* quUrun;
    QComboBox *comboUrunCinsi, *comboMarka;
    QLineEdit *edUrunAd, *edUrunKodu;
    QPushButton *btnAra, *btnKapat;
    screen::Grid* viewUrun;
    bool m_filling = false;
};

} // namespace products
