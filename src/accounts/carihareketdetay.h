#pragma once
// "Cari Hareket Detaylari": account movements with their customers, narrowed by account number,
// name, surname, firm title, group, debit or credit and a date range that the month step fills;
// each row carries the customer's balance today. Prints the customer statement ("cariEkstre").
#include "screen/screen.h"
#include "db/criteria.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace db {
class DataSet;
}
namespace screen {
class DateEdit;
class Grid;
}

namespace accounts {

class Tfrmcarihareketdetay : public screen::Screen {
    Q_OBJECT
public:
    explicit Tfrmcarihareketdetay(screen::Registry& registry, QWidget* parent = nullptr);

    // Runs the search from the criteria ("Ara", F8 and every criterion change).
    void sorguOlustur();
    // Set by movement entry before showing: the account number or the first name, then the search.
    void cariNoIleAra(const QString& cariNo);
    void adIleAra(const QString& ad);
    // The month step: "Ay" fills the two dates with that month of the current year.
    void ayDegisti();
    // Prints the statement of the movements listed.
    void ekstreYazdir(const QString& templatePath);

    db::DataSet* hareketListesi() const { return quHareket; }

protected:
    void afterShow() override;
    void afterClose() override;

private:
    db::DataSet* quHareket;
    db::Criteria m_criteria;
    QString m_ayApplied; // the "Ay" text last applied, so leaving the field does not apply it again
    QLineEdit *edcariNo, *edAd, *edSoyad, *edUnvan;
    QComboBox *combocariGrubu, *comboislemBicimi, *comboay;
    screen::DateEdit *combobaslangicTarih, *combobitisTarihi;
    QPushButton *btnAra, *btnEkstre, *btnKapat;
    screen::Grid* viewHareket;
};

} // namespace accounts
