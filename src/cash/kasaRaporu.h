#pragma once
// "Kasa Giriş Raporları": the money taken in over a period, the credit movements of the
// customer accounts together with the cash-book rows, by date, narrowed by a date range (or a
// month of the current year chosen in "Ay") and by "İşlem Biçimi", with the total of the amounts
// shown; "Rapor Alma" prints the list (template kasaGirisRaporu). Opens on the current month.
#include "screen/screen.h"

class QComboBox;
class QPushButton;

namespace db {
class DataSet;
}
namespace screen {
class DateEdit;
class Grid;
} // namespace screen

namespace cash {

class Tfrmkasayagirenraporu : public screen::Screen {
    Q_OBJECT
public:
    // The report's name and the name under which its template reads the list.
    static constexpr const char* kRaporSablonu = "kasaGirisRaporu";
    static constexpr const char* kRaporVeri = "frxkasaGiris";

    explicit Tfrmkasayagirenraporu(screen::Registry& registry, QWidget* parent = nullptr);

    // Reads the list again from the date range and "İşlem Biçimi" (any change of them, "Ara").
    void sorguOlustur();
    // The month step: a month number in "Ay" sets the two dates to its first and last day of the
    // current year and searches; an empty text or 0 changes nothing; another text is reported.
    void ayDegisti(const QString& text);
    // "Rapor Alma": the list shown, in the report preview.
    void raporAl();

    db::DataSet* quKasaRapor;
    QComboBox *comboIslemBicimi, *comboAy;
    screen::DateEdit *edBaslangic, *edBitis;
    QPushButton *btnAra, *btnKapat, *btnCariEkstre, *btnRapor;
    screen::Grid* viewRapor;

protected:
    void afterShow() override;
    void afterClose() override;

private:
    bool m_searching = false;
};

} // namespace cash
