#pragma once
// "Kart Tanımları": the business's credit cards (kredikartlari) and, beside them, the movements
// of the chosen card (kredikarthareket): spending ("Borç") and payments ("Alacak") in whole
// currency units. The security number is never shown in clear. Opened modally.
#include "screen/screen.h"

class QComboBox;
class QLineEdit;
class QWidget;

namespace db {
class DataSet;
}
namespace screen {
class DateEdit;
class Grid;
class Navigator;
} // namespace screen

namespace cards {

class TfrmkartTanimlama : public screen::Screen {
    Q_OBJECT
public:
    explicit TfrmkartTanimlama(screen::Registry& registry, QWidget* parent = nullptr);

    db::DataSet *tbKart, *tbKartHareket;
    QComboBox *comboBanka, *comboKartTipi, *comboEkstreHaftasi, *comboIslemTuru;
    QLineEdit *edKartNo, *edAdi, *edSoyadi, *edGuvNo, *edKartLimiti, *edAciklama;
    screen::DateEdit *edSKTarihi, *edTarih;
    QLineEdit *edTutar, *edHareketAciklama;
    screen::Navigator *navKart, *navHareket;
    screen::Grid *viewKart, *viewHareket;

private:
    QWidget* buildCardPanel();
    QWidget* buildMovementPanel();
    // Before a card is saved: its number must be free, and a card with movements keeps its number.
    void kartKaydetmedenOnce(db::DataSet& d);
    // Before a card is deleted: not while movements refer to it.
    void kartSilmedenOnce(db::DataSet& d);
    // Movements can be entered for a saved card only.
    void hareketPaneliniAyarla();

    QWidget* m_movementPanel = nullptr;
};

} // namespace cards
