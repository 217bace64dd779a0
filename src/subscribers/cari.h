#pragma once
// The subscriber card "Abone İşlemleri": creating, editing and deleting customers (cari), with a
// grid of all customers, newest first, a quick search by name and group, and a number filter.
#include "screen/screen.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace db {
class DataSet;
}
namespace screen {
class Grid;
class Navigator;
}

namespace subscribers {

class AddressLists;

class Tfrmcari : public screen::Screen {
    Q_OBJECT
public:
    explicit Tfrmcari(screen::Registry& registry, QWidget* parent = nullptr);

    // Starts a new customer (with the card's defaults) for a calling telephone number; the
    // caller shows the card afterwards.
    void aboneEkleme(qlonglong telefon);
    // Shows only this customer (the subscriber query's choice) and puts the focus on "Abone No :".
    void musteriGoster(qlonglong aboneno);

    db::DataSet* cari() const { return tbCari; }

protected:
    void afterShow() override;

private:
    void buildForm();
    void hizliArama();
    void numaraFiltresi();
    void yeniKayit();
    void aboneArama();
    void openData();

    db::DataSet* tbCari;
    db::DataSet* tbIlce;
    db::DataSet* tbMahalle;
    AddressLists* m_lists = nullptr;

    QLineEdit *edCariNo, *edAd, *edSoyad, *edTelefon, *edTelefon2, *edGsm, *edCadde, *edSokak, *edSite, *edApt,
        *edNo, *edKat, *edDaire, *edAdresDetay, *edUnvan, *edEmail, *edFax;
    // The invoice data the issued invoices read: tax office, tax number and invoice address.
    QLineEdit *edVergiDairesi, *edVergiNo, *edFaturaAdresi;
    QComboBox *comboIlce, *comboMahalle, *comboCGrup;
    QLineEdit *edAraAd, *edAraSoyad;
    QComboBox* comboAraGrup;
    QPushButton *spSkinButtonAboneArama, *spSkinButtonKapat;
    screen::Navigator* navCari;
    screen::Grid* viewCari;
    bool m_noTyped = false; // "Abone No :" holds a search typed over an existing customer's number
};

} // namespace subscribers
