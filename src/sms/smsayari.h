#pragma once
// "Mesaj Gönderme Ayarları": the text-message gateway account (smsayar): user name, sender
// name, company code and password; sending uses the first row. Also the gateway's address,
// kept in the program's settings: saved with the row, put back by the cancel button.
#include "screen/screen.h"

class QLineEdit;
class QToolButton;

class Tfrmssmayar : public screen::Screen {
    Q_OBJECT
public:
    explicit Tfrmssmayar(screen::Registry& registry, QWidget* parent = nullptr);

    // The five picture buttons, left to right.
    void yeniKayit();
    void kayitSil();
    void kayitKaydet();
    void kayitIptal();

    QLineEdit* edKadi;
    QLineEdit* edGonderen;
    QLineEdit* edCompCode;
    QLineEdit* edSifre;
    QLineEdit* edAdres;
    QToolButton* btnYeni;
    QToolButton* btnSil;
    QToolButton* btnKaydet;
    QToolButton* btnIptal;
    QToolButton* btnKapat;
    db::DataSet* tbsmsayar;

protected:
    void afterShow() override;
};
