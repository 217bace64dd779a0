#pragma once
// Order editing and cancellation ("Sipariş Düzenleme ve İptal Etme"): order headers found by
// customer name, collection date and order number; name and date corrected in the list (stored
// when the row is left); orders cancelled one at a time or all that are listed, each with its
// lines, in one transaction.
#include "screen/screen.h"
#include "db/criteria.h"

class QLineEdit;
class QPushButton;

namespace screen {
class DateEdit;
class Grid;
} // namespace screen

namespace orders {

class Tfrmsiparisiptal : public screen::Screen {
    Q_OBJECT
public:
    explicit Tfrmsiparisiptal(screen::Registry& registry, QWidget* parent = nullptr);

    // Rebuilds the list from the search fields.
    void filtrele();
    // "Seçilen Kaydı Sil": the current order and its lines.
    void seciliSil();
    // "Listelenen Kayıtları  Silme": every listed order and its lines, after one question.
    void listelenenleriSil();

    db::DataSet* quSiparis = nullptr;

    QLineEdit *edMusteriAdi, *edMusteriSoyadi, *edSiparisNo;
    screen::DateEdit *edBaslangic, *edBitis;
    QPushButton *btnAra, *btnSeciliSil, *btnListeyiSil, *btnKapat;
    screen::Grid* gridSiparis;

protected:
    void afterShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    db::Criteria m_criteria;
};

} // namespace orders
