#pragma once
// Stock entry "Stok Hareketleri": product lines going into or out of a stock place for a dealer,
// stored in stok_hareket. Every line stored while the screen is open joins one movement, whose
// number the screen takes from the database when it opens and shows in "Hareket_Id"; the grid
// shows the lines of that movement with their total once the first line is stored. F2 in
// "Hareket_Id" opens the movement list to pick an earlier movement (its lines are then shown and
// new lines join it); F2 in "Abone" opens the customer picker.
//
// Before a line is stored its price becomes its product's sale price for "Çıkış" and its purchase
// price otherwise, its amount quantity × price, its stock code "ST-" + product code + place.
// The database refuses taking out more than is left; the screen's error mapping says so.
#include "screen/screen.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;

namespace db {
class DataSet;
}
namespace screen {
class Binder;
class DateEdit;
class Grid;
class Navigator;
} // namespace screen

namespace stock {

class Tfrmstok : public screen::Screen {
    Q_OBJECT
public:
    explicit Tfrmstok(screen::Registry& registry, QWidget* parent = nullptr);

    // The customer picker's choice: the customer goes into "Abone" of the line at hand (a new
    // line when there is none). A screen without a movement number yet takes one.
    void musteriSecildi(qlonglong aboneNo, const QString& cariad = {});
    // The movement list's choice: the number goes into "Hareket_Id", the screen is shown with the
    // lines of that movement and the focus on "Hareket_Id"; lines stored from now on join it.
    void hareketSecildi(qlonglong hareketId);

    // The movement number shown in "Hareket_Id".
    QString hareketNo() const;
    db::DataSet* satirlar() const { return tbStok; }

protected:
    void afterShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFields(QWidget* box);
    void declareBehaviour();
    void numaraAl();
    void urunSecildi();
    void tutarHesapla();
    void hareketAra();
    void musteriAra();
    void showTime();

    db::DataSet* tbStok;
    QComboBox *comboUrunKodu, *comboDepo, *comboAbone;
    screen::DateEdit* edIslemTarihi;
    QTimeEdit* edIslemSaati;
    QLineEdit *edMiktar, *edUrunFiyat, *edAciklama, *edStokKodu, *edHareketId;
    QRadioButton *rbGiris, *rbIade, *rbCikis;
    screen::Binder* m_urunler;
    screen::Navigator* navStok;
    screen::Grid* viewStok;
    QPushButton* btnKapat;
    // Set by the first stored line: from then on the grid shows this movement's lines.
    bool m_hareketGosteriliyor = false;
    bool m_showingTime = false;
};

} // namespace stock
