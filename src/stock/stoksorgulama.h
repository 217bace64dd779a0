#pragma once
// The stock query "Stok Sorgulama": what is left of every stock code (the view stoksorgulama),
// searched by product, kind, brand, place, quantity left and sale price, with the value of what
// is left ("Toplam Tutar") and its total. Read only. "Rapor Al" prints the list as shown, one
// group per place (template "stoksorgulama").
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

namespace stock {

class Tfrmstoksorgulama : public screen::Screen {
    Q_OBJECT
public:
    explicit Tfrmstoksorgulama(screen::Registry& registry, QWidget* parent = nullptr);

    // Rebuilds the list from the search fields.
    void sorguOlustur();
    void raporAl();

    db::DataSet* liste() const { return quStokSorgu; }

protected:
    void afterShow() override;

private:
    void listeleriDoldur();
    void ara();

    db::DataSet* quStokSorgu;
    QComboBox *combouruncinsi, *combomarka, *combostokyeri;
    QLineEdit *edurunKodu, *edurunAdi, *edAdet, *edFiyat;
    QPushButton *btnAra, *btnRapor, *btnKapat;
    screen::Grid* viewStok;
    bool m_filling = false;
};

} // namespace stock
