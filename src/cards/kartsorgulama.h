#pragma once
// "Kart Sorgulama": the movements of the business's credit cards, filtered by bank, card number,
// holder, type and a date range, with the totals spent, paid and still owed on the cards the
// bank, number and name filters select (over all time). Opens on the last 40 days up to today.
#include "cards/carddata.h"
#include "screen/screen.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace db {
class DataSet;
}
namespace screen {
class DateEdit;
class Grid;
} // namespace screen

namespace cards {

class TfrmkartSorgulama : public screen::Screen {
    Q_OBJECT
public:
    // The banks offered in "Banka Adı *:" (any other name can be typed).
    static const QStringList& bankalar();

    explicit TfrmkartSorgulama(screen::Registry& registry, QWidget* parent = nullptr);

    // The filter fields as they stand.
    CardSearch arama() const;
    // Reads the movements and the totals again from the filter fields ("Ara", and any change of
    // a filter except "Bitiş").
    void sorguOlustur();

    db::DataSet* quKartHareket;
    QComboBox *comboBanka, *comboIslemTuru;
    QLineEdit *edKartNo, *edAdi, *edSoyadi;
    screen::DateEdit *edBaslangic, *edBitis;
    QLineEdit *edHarcanan, *edOdenen, *edOdenmesiGereken;
    QPushButton *btnAra, *btnKapat;
    screen::Grid* viewKart;

protected:
    void afterShow() override;
    void afterClose() override;

private:
    bool m_searching = false;
};

} // namespace cards
