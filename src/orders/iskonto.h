#pragma once
// Discount entry ("İskonto bilgisi Girme"): the discount of one order, as a rate in whole
// percent from which the amount follows, or as an amount typed directly; stored at once.
#include "screen/screen.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace screen {
class Grid;
}

namespace orders {

class TfrmIskonto : public screen::Screen {
    Q_OBJECT
public:
    explicit TfrmIskonto(screen::Registry& registry, QWidget* parent = nullptr);

    // Shows the discount of this order (none for an order without a number).
    void siparisGoster(const QVariant& siparisNo);
    void ara();
    // "Kapat": the order screen's receipt is read again, then this screen closes.
    void kapat();

    db::DataSet* quIskonto = nullptr;
    QLineEdit* edSiparisNo;
    QLabel* lbSiparisTutari;
    screen::Grid* gridIskonto;
    QPushButton* btnKapat;

protected:
    void afterShow() override;
    void afterClose() override;

private:
    void satirGoster();
    bool m_searched = false;
};

} // namespace orders
