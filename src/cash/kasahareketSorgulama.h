#pragma once
// "Kasa Giriş Çıkış İşlemleri Sorgulama": the cash book with its running balance. Every
// movement is read once when the screen is shown, in the order of entry; the date range and
// the income/expense choice narrow the loaded rows at once, and the balance restarts from zero
// at the first row shown. "Rapor Alma" reads the movements again and prints the list shown
// (template teravel_kasaRaporu).
#include "cash/cashbook.h"
#include "screen/screen.h"

class QPushButton;
class QRadioButton;

namespace screen {
class DateEdit;
}

namespace cash {

class CashListModel;
class CashListView;

class TfrmkasagirisCikisIslemleri : public screen::Screen {
    Q_OBJECT
public:
    // The report's fixed path; its base name finds the template in the report folder.
    static constexpr const char* kRaporSablonu = "D:\\Yedekler\\Melvar_Rapor/teravel_kasaRaporu.fr3";
    // The name under which the template reads the list.
    static constexpr const char* kRaporVeri = "frxcariEkstre";

    explicit TfrmkasagirisCikisIslemleri(screen::Registry& registry, QWidget* parent = nullptr);

    // The filter as the fields stand.
    CashFilter filtre() const;
    // Narrows the loaded movements by the fields and computes the balances again (any change of
    // the dates or of "İşlem Türü", and "Ara").
    void filtrele();
    // Reads every movement again and applies the filter.
    void yenidenOku();
    // "Rapor Alma": the movements read again, the list shown in the report preview.
    void raporAl();

    CashListModel* model() const { return m_model; }

    screen::DateEdit *edTarihinden, *edTarihine;
    QRadioButton *rbGelir, *rbGider, *rbTumu;
    QPushButton *btnAra, *btnRapor, *btnKapat;
    CashListView* viewKasa;

protected:
    void afterShow() override;
    void afterClose() override;

private:
    CashListModel* m_model;
};

} // namespace cash
