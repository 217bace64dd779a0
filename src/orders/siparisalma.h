#pragma once
// Order entry ("Sipariş Alma"): the order header with the customer, dates, payment and delivery
// state, and the carpet lines priced from the product table; hands the order to the discount
// screen and prints the order receipt. Several may be open at once, each on its own data.
//
// Other screens reach the one opened last through the registry:
//   the subscriber query (choose-for-an-order mode) -> musteriSecildi(choice)
//   the order query (choose-an-order mode)          -> siparisSecildi(no)
//   the discount screen's "Kapat"                   -> raporYenile()
//   the call screen's "Siparis Al"                  -> yeniSiparis(customer) after opening it
#include "screen/screen.h"
#include "orders/orderdata.h"
#include "reports/report.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace screen {
class DateEdit;
class Grid;
} // namespace screen

namespace orders {

class Tfrmsiparisal : public screen::Screen {
    Q_OBJECT
public:
    static constexpr const char* kFisSablonu = "D:/Yedekler/Melvar_Rapor/siparisFisi.fr3";
    static constexpr const char* kFisSablonu2 = "D:/Yedekler/Melvar_Rapor/tuncateravel.fr3";

    explicit Tfrmsiparisal(screen::Registry& registry, QWidget* parent = nullptr);

    // ---- Operations other screens use ----
    // The customer chosen in the subscriber query; only while a new header is being entered.
    void musteriSecildi(const CustomerChoice& choice);
    // Brings an existing order onto the screen (header and lines of that number).
    void siparisSecildi(qlonglong siparisNo);
    // Starts a new order, with the customer already filled in when one is given.
    void yeniSiparis(const std::optional<CustomerChoice>& customer = std::nullopt);
    // Reads the receipt query again (after the discount changed).
    void raporYenile();

    // ---- Actions of the buttons and keys ----
    void yeniKayit();            // F2
    void kayitOnayla();          // the header's store button: confirmation and checks
    void kayitKaydet();          // F3: stores at once
    void kayitSil();
    void vazgec();
    void musteriAra();           // F8
    void satirYeni();            // F4
    void satirOnayla();          // the line's store button: confirmation
    void satirKaydet();          // F5
    void satirSil();
    void satirVazgec();
    void iskontoAc();
    void siparisAra();
    void fisYazdir(const QString& templatePath); // F6 (first template), print button (second)
    // Reads the order on the screen again, as it is stored now (nothing while it is being typed).
    void siparisYenile();

    db::DataSet* tbSiparisMaster = nullptr;
    db::DataSet* tbSiparisDetay = nullptr;
    db::DataSet* quUrun = nullptr;
    db::DataSet* quSiparisRapor = nullptr;

    QLineEdit *edSiparisNo, *edMusteriNo, *edAd, *edSoyad, *edTeslimAlan, *edTelefon1, *edTelefon2;
    screen::DateEdit *edTeslimAlinanTarih, *edTeslimEdilecekTarih;
    QPlainTextEdit *edAdres, *edAciklama;
    QCheckBox *cbOdemeDurumu, *cbTeslimDurumu, *cbOverlokDurumu;
    QComboBox* comboOverlokSayisi;
    QRadioButton *rbSevk1, *rbSevk2;
    QPushButton *btnYeniKayit, *btnKayitSil, *btnKayitOnayla, *btnVazgec, *btnMusteriAra, *btnSiparisAra,
        *btnIskonto, *btnYazdir, *btnKapat;
    QPushButton *btnSatirYeni, *btnSatirSil, *btnSatirOnayla, *btnSatirVazgec;
    screen::Grid* gridDetay;

protected:
    void afterShow() override;
    void changeEvent(QEvent* event) override;

private:
    void buildHeader(QWidget* box);
    void buildLines(QWidget* box);
    void declareBehaviour();
    void satirFiltrele();
    void urunFiltrele();
    void haliTipiDegisti();
    void satirKontrol(db::DataSet& line);
    void commitGridEdit();
    QVariant siparisNo() const;
    reports::Report fis(const QString& templatePath);

    double m_lineTotal = 0;
    bool m_pricedOnly = false;
};

} // namespace orders
