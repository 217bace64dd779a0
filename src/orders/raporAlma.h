#pragma once
// Order reports ("Rapor Alma"): one row per order with its number of carpets (lines) and total,
// found by collection date, customer, order number, payment and delivery on "Ara"; orders are
// marked for printing (ciktiAlma, stored when the row is left) and "Rapor Alma" prints the
// marked ones. From then on the list keeps to the marked orders until the screen is closed.
#include "screen/screen.h"
#include "db/criteria.h"
#include "orders/orderbook.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace screen {
class DateEdit;
class Grid;
} // namespace screen

namespace orders {

class TfrmraporAlma : public screen::Screen {
    Q_OBJECT
public:
    static constexpr const char* kListeSablonu = "D:/Yedekler/Melvar_Rapor/teravel_siparisSorgulama.fr3";

    explicit TfrmraporAlma(screen::Registry& registry, QWidget* parent = nullptr);

    // "Ara": the list from the search fields (only the marked orders after a print).
    void ara();
    // "Rapor Alma": narrows the list to the marked orders and prints them.
    void raporAl();

    db::DataSet* quRapor = nullptr;

    screen::DateEdit* edTarih;
    QLineEdit *edMusteriAdi, *edMusteriSoyadi, *edSiparisNo;
    QCheckBox *cbOdemesiYapilmayanlar, *cbOdemesiYapilanlar, *cbTeslimEdilmeyenler, *cbTeslimEdilenler;
    QPushButton *btnAra, *btnRaporAl, *btnKapat;
    screen::Grid* gridRapor;

protected:
    void afterShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void listeyiAc();
    ReportSearch arama() const;

    db::Criteria m_criteria;
    bool m_onlyMarked = false;
    QString m_arama; // the search in force, in words, for the printed heading
};

} // namespace orders
