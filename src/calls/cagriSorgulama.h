#pragma once
// "Çağrı Sorgulama": searches the call log by the customer's name and number, the calling
// number, the day and the handling state, lists the calls found with their count and prints
// them ("Rapor Alma", template Cagriizleme).
#include "screen/screen.h"
#include "calls/callsearch.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace screen {
class DateEdit;
class Grid;
} // namespace screen

class TfrmcagriSorgulama : public screen::Screen {
    Q_OBJECT
public:
    // The report's fixed path; its base name finds the template in the report folder.
    static constexpr const char* kRaporSablonu = "./rapor/Cagriizleme.fr3";
    // The name under which the template reads the calls.
    static constexpr const char* kRaporVeri = "cagriSorgulamadataset";

    explicit TfrmcagriSorgulama(screen::Registry& registry, QWidget* parent = nullptr);

    // The search fields as they stand.
    calls::CallSearch arama() const;
    // Runs the search again from the search fields ("Ara", Enter in AboneNo and Telefon, and
    // any change of Ad, Soyad, Tarih and İşlem Biçimi).
    void sorguOlustur();
    // "Rapor Alma": the calls listed, in the report preview.
    void raporAl();

    db::DataSet* qucagriSorgulama;
    QLineEdit *edTelefon, *edAd, *edSoyad, *edAboneNo;
    screen::DateEdit* edTarih;
    QComboBox* comboIslem;
    QPushButton *btnAra, *btnKapat, *btnRapor;
    screen::Grid* viewCagri;

private:
    bool m_searching = false;
};
