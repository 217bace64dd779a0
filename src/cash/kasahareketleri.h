#pragma once
// "Kasa Hareketleri": the single-record form where the operator records money going into or
// out of the cash box, one kasahareketleri row at a time, tuned for entering expenses one after
// another: a new movement (F2) puts the cursor into "Gider". "Kaydı Aç" and F8 open the cash
// movement query. Opened modally, a new instance each time.
#include "screen/screen.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace db {
class DataSet;
}
namespace screen {
class DateEdit;
}

namespace cash {

class Tfrmkasahareketleri : public screen::Screen {
    Q_OBJECT
public:
    // The key hint, shown as the window's tooltip.
    static QString tusIpucu();

    explicit Tfrmkasahareketleri(screen::Registry& registry, QWidget* parent = nullptr);

    // New (icon button and F2): starts a new movement, with its defaults, and moves to "Gider".
    void yeniKayit();
    // Save (icon button): asks, then saves the row (Yes) or drops its changes (No).
    void kaydet();
    // Delete (icon button): asks, then deletes the row shown (Yes) or drops its changes (No).
    void sil();
    // Opens the cash movement query above this screen ("Kaydı Aç", F8).
    void kayitAc();

    db::DataSet *tbKasaHareket;
    QComboBox* comboMasrafGrubu;
    screen::DateEdit* edIslemTarihi;
    QLineEdit *edGelir, *edGider, *edAciklama, *edOzelKodu;
    QPushButton *btnKayitAc, *btnKapat;
    QToolButton *btnYeni, *btnSil, *btnKaydet, *btnIptal;
};

} // namespace cash
