#pragma once
// Order query ("Sipariş Sorgulama"): one row per order with its carpets, total, payment and
// delivery; payments, deliveries and print marks are recorded in the list. Opening mode 0 (main
// window): a click does nothing; mode 1 (order entry's order search): a click brings the order
// onto the order entry screen and closes this one. A double click opens the order detail.
#include "screen/screen.h"
#include "orders/orderdata.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace screen {
class DateEdit;
class Grid;
} // namespace screen

namespace orders {

class TfrmsiparisSorgulama : public screen::Screen {
    Q_OBJECT
public:
    static constexpr const char* kSecilenlerSablonu = "D:/Yedekler/Melvar_Rapor/teravel_siparisSorgulama.fr3";
    static constexpr const char* kListeSablonu = "D:/Yedekler/Melvar_Rapor/SiparisListesi.fr3";
    static constexpr const char* kFisSablonu = "D:/Yedekler/Melvar_Rapor/siparisFisi.fr3";

    explicit TfrmsiparisSorgulama(screen::Registry& registry, QWidget* parent = nullptr);

    // Builds the list from the search fields.
    void sorguOlustur();
    void secilenleriListele();
    void raporAlma();
    // F6: the current order's receipt straight to the default printer, when it is marked.
    void fisYazdir();
    void satirTiklandi(int row);
    void satirCiftTiklandi(int row);

    db::DataSet* quSiparisSorgu = nullptr;
    db::DataSet* quSiparisRapor = nullptr;

    screen::DateEdit *edBaslangic, *edBitis;
    QLineEdit *edMusteriAdi, *edMusteriSoyadi, *edSiparisNo;
    QCheckBox *cbOdemesiYapilmayanlar, *cbOdemesiYapilanlar, *cbTeslimEdilmeyenler, *cbTeslimEdilenler, *cbOverlok,
        *cbSevk1, *cbSevk2, *cbBugun;
    QPushButton *btnAra, *btnSecilenleriListele, *btnRaporAlma, *btnKapat;
    screen::Grid* gridSiparis;

protected:
    void afterShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    OrderSearch arama() const;
    void listeyiAc(const db::Criteria& c);

    db::Criteria m_criteria;
    bool m_building = false;
    bool m_iskontoYazildi = false; // the discount of the row being edited was typed
};

} // namespace orders
