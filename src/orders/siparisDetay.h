#pragma once
// Order detail ("Sipariş Detay Sorgulama"): order lines, one row per carpet, with their order's
// header, searched by date, customer, order number, carpet type, payment and delivery; prints
// the receipt of the listed lines. Reads only.
#include "screen/screen.h"
#include "orders/orderdata.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace screen {
class DateEdit;
class Grid;
} // namespace screen

namespace orders {

class TfrmsiparisDetay : public screen::Screen {
    Q_OBJECT
public:
    static constexpr const char* kFisSablonu = "D:/Yedekler/Melvar_Rapor/tuncateravel.fr3";

    explicit TfrmsiparisDetay(screen::Registry& registry, QWidget* parent = nullptr);

    // Writes the number into "Sipariş No :", searches and puts the focus there.
    void siparisGoster(const QVariant& siparisNo);
    void sorguOlustur();
    void yazdir();

    db::DataSet* quDetay = nullptr;
    db::DataSet* quUrunler = nullptr;

    screen::DateEdit* edTarih;
    QLineEdit *edMusteriAdi, *edMusteriSoyadi, *edSiparisNo;
    QComboBox* comboHaliTipi;
    QCheckBox *cbOdemesiYapilmayanlar, *cbTeslimEdilmeyenler;
    QPushButton *btnYazdir, *btnKapat;
    screen::Grid* gridDetay;

protected:
    void afterShow() override;
    void afterClose() override;

private:
    LineSearch arama() const;

    bool m_searched = false;
    bool m_filling = false;
};

} // namespace orders
