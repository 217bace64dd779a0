#pragma once
// Incoming cheque entry ("Müşteri Çeki Giriş Ekranı"): a click on an account of the account list
// starts a received cheque for it; the cheque is completed and saved on the form. The incoming
// tracking list is the screen's search window (F8, "Arama") and brings a cheque back here.
#include "screen/screen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace screen {
class DateEdit;
class Grid;
class Navigator;
} // namespace screen

namespace cheques {

class TfrmceksenetGirisi : public screen::Screen {
    Q_OBJECT
public:
    explicit TfrmceksenetGirisi(screen::Registry& registry, QWidget* parent = nullptr);

    // A click on an account row: starts a received cheque from that account.
    void cekBaslat(int row);
    // Rebuilds the account list from the quick-search fields.
    void hizliArama();
    // F8 and "Arama": the incoming tracking list in pick mode.
    void aramaAc();
    // The tracking list's choice: the cheque with this ID, alone, on the form.
    void cekGoster(const QVariant& id);

    db::DataSet* tbCekSenetGiris = nullptr;
    db::DataSet* quCari = nullptr;

    QLineEdit *edCariNo, *edCekNo, *edTutar, *edKimden;
    screen::DateEdit *edIslemTarihi, *edVadeTarihi;
    QComboBox *comboCekTipi, *comboBanka;
    QPlainTextEdit* edAciklama;
    screen::Navigator* navCekSenet;
    QPushButton *btnArama, *btnKapat;
    QLineEdit *edAraAd, *edAraSoyad, *edAraUnvan;
    QComboBox* comboAraGrup;
    screen::Grid* viewCari;

private:
    void buildForm();
};

} // namespace cheques
