#pragma once
// The stock movement list "Stok Hareketleri": the lines of stock movements with their product,
// brand and customer names (the view stokhareket), searched by movement number, product, kind,
// brand, customer and day, with the sum of their amounts. A click on a line hands its movement to
// the current stock entry screen (one is opened when none is shown) and closes the list.
// "Rapor Al" prints the list as shown (template "stokhareketleri").
#include "screen/screen.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace db {
class DataSet;
}
namespace screen {
class DateEdit;
class Grid;
} // namespace screen

namespace stock {

class Tfrmstokhareket : public screen::Screen {
    Q_OBJECT
public:
    explicit Tfrmstokhareket(screen::Registry& registry, QWidget* parent = nullptr);

    // Rebuilds the list from the search fields.
    void sorguOlustur();
    // Hands the movement of a row of the list to the stock entry screen and closes.
    void hareketSec(int row);
    void raporAl();

    db::DataSet* liste() const { return quStokHareket; }

protected:
    void afterShow() override;

private:
    void listeleriDoldur();
    void ara();

    db::DataSet* quStokHareket;
    QComboBox *combouruncinsi, *combomarka;
    QLineEdit *edurunKodu, *edurunAdi, *edAboneno, *edAboneAdi, *edSoyad, *edhareketid;
    screen::DateEdit* comboTarih;
    QPushButton *btnAra, *btnRapor, *btnKapat;
    screen::Grid* viewStokHareket;
    bool m_filling = false;
};

} // namespace stock
