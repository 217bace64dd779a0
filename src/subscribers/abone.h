#pragma once
// The subscriber entry screen "Abone İşlemleri" over the older subscriber table (abone): name,
// identity number, telephones, an address chosen from province, district and neighbourhood
// lists, a group with firm data, a default product and a registration date, with a read-only
// grid of all subscribers and a quick search.
#include "screen/screen.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace db {
class DataSet;
}
namespace screen {
class DateEdit;
class Grid;
class Navigator;
}

namespace subscribers {

class AddressLists;

class TfrmAbone : public screen::Screen {
    Q_OBJECT
public:
    explicit TfrmAbone(screen::Registry& registry, QWidget* parent = nullptr);

    // Starts a new subscriber for a telephone number.
    void aboneEkleme(qlonglong telefon);

    db::DataSet* abone() const { return tbAbone; }

protected:
    void afterShow() override;

private:
    void buildForm();
    void hizliArama();
    void firmaBilgileriniGoster();

    db::DataSet* tbAbone;
    db::DataSet* tbIlce;
    db::DataSet* tbMahalle;
    AddressLists* m_lists = nullptr;

    QLineEdit *edAboneNo, *edAd, *edSoyad, *edTcNo, *edTelefon, *edTelefon2, *edGsm, *edCadde, *edSokak, *edSite,
        *edApt, *edNo, *edKat, *edDaire, *edAdresDetay, *edFirma, *edVergiNo, *edVergiD, *edSorumlu;
    QComboBox *comboSehir, *comboIlce, *comboMahalle, *comboGrup, *comboUrun;
    screen::DateEdit* edTarih;
    QGroupBox* grpFirma;
    QLineEdit *edAraAboneNo, *edAraAd;
    QPushButton* btnKapat;
    screen::Navigator* navAbone;
    screen::Grid* viewAbone;
};

} // namespace subscribers
