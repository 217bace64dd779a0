#pragma once
// Order confirmation ("Sipariş Onaylama"): the waiting single-line orders of `siparis` with their
// product and customer names. Ticking "SiparişDurumu" and storing the row (leaving it, or with
// the navigator) confirms the order, which then leaves the list. Enter in "Adı  :" narrows the
// list to the orders of customers with that first name.
#include "screen/screen.h"

class QLineEdit;
class QPushButton;

namespace screen {
class DateEdit;
class Grid;
class Navigator;
} // namespace screen

namespace orders {

class TfrmsiparisOnaylama : public screen::Screen {
    Q_OBJECT
public:
    explicit TfrmsiparisOnaylama(screen::Registry& registry, QWidget* parent = nullptr);

    // Enter in "Adı  :": the orders of customers with the typed first name (every waiting order
    // when it is empty).
    void adaGoreSuz();

    db::DataSet* quSiparis = nullptr;

    QLineEdit *edAd, *edSoyad, *edAboneNo, *edSiparisNo;
    screen::DateEdit* edTarih;
    QPushButton *btnAra, *btnKapat;
    screen::Navigator* navSiparis;
    screen::Grid* gridSiparis;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_refreshQueued = false;
};

} // namespace orders
