#pragma once
// "Cari Hareket Girişi": records a debit or a credit on a customer's account, one movement at a
// time, beside a quick-search list of customers with their balances. F2 in the quick search
// opens the movement detail of the customer typed there.
#include "screen/screen.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db {
class DataSet;
}
namespace screen {
class DateEdit;
class Grid;
class Navigator;
}

namespace accounts {

class Tfrmcarihareket : public screen::Screen {
    Q_OBJECT
public:
    explicit Tfrmcarihareket(screen::Registry& registry, QWidget* parent = nullptr);

    // The quick-search filter of the customer list, from "Adı :" and "Abone No :".
    void filtrele();

    db::DataSet* hareketTablosu() const { return tbHareket; }
    db::DataSet* cariListesi() const { return quCari; }

private:
    void f2();

    db::DataSet *tbHareket, *quCari;
    QLineEdit *edcariNo, *edMakbuzno, *edaciklama, *edTutar;
    QComboBox* comboislemtur;
    screen::DateEdit* dtislemtarihi;
    QRadioButton *rbBorc, *rbAlacak;
    screen::Navigator* navHareket;
    QLineEdit *edAboneNo, *edAdi;
    QPushButton* btnKapat;
    screen::Grid* viewCari;
};

} // namespace accounts
