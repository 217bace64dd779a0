#pragma once
// Outgoing cheque entry ("Çek Çıkış İşlemleri"): a click on a received cheque still in hand
// starts passing it on; "Firma Çeki Kullan" starts one of the business's own cheques. Either
// way the customer picker then opens to choose the account the cheque is given to. The
// outgoing tracking list is the screen's search window ("Kayıt Arama").
#include "handoff/accountpick.h"
#include "screen/screen.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace screen {
class DateEdit;
class Grid;
class Navigator;
} // namespace screen

namespace cheques {

class TfrmceksenetCikis : public screen::Screen {
    Q_OBJECT
public:
    explicit TfrmceksenetCikis(screen::Registry& registry, QWidget* parent = nullptr);

    // A click on a received cheque: starts passing it on.
    void cekSecildi(int row);
    // "Firma Çeki Kullan".
    void firmaCekiKullan();
    // Rebuilds the list of received cheques from the quick-search fields.
    void hizliArama();
    // "Kayıt Arama": the outgoing tracking list in pick mode.
    void kayitArama();
    // The tracking list's choice: the outgoing cheque with this ID, alone, on the form.
    void cekGoster(const QVariant& id);
    // The customer picker's choice: the account the cheque on the form is given to. False when
    // there is no cheque on the form or the customer has no account number (then it says so).
    bool cariSecildi(const handoff::AccountChoice& customer);

    db::DataSet* tbCekSenetCikis = nullptr;
    db::DataSet* quEldekiCekler = nullptr;

    QLineEdit *edCariNo, *edCekNo, *edTutar, *edCiroEden, *edKimden;
    screen::DateEdit *edIslemTarihi, *edVadeTarihi;
    QComboBox *comboCekTipi, *comboBanka;
    QPlainTextEdit* edAciklama;
    screen::Navigator* navCekSenet;
    QPushButton *btnKayitArama, *btnFirmaCeki, *btnKapat;
    QLineEdit *edAraAd, *edAraSoyad, *edAraUnvan;
    QComboBox* comboAraTip;
    screen::Grid* viewCekler;

private:
    void buildForm();
    void cariSec();
};

} // namespace cheques
