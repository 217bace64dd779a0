#pragma once
// The connection settings screen: server address, port, user name and password of the database
// connection, stored in the program's settings (hs, pno, us, ps). Saved values take effect at
// the next start. Freed when closed.
#include "screen/screen.h"

class QLineEdit;
class QPushButton;

class TfrmVTAyar : public screen::Screen {
    Q_OBJECT
public:
    explicit TfrmVTAyar(screen::Registry& registry, QWidget* parent = nullptr);

    QLineEdit* spSkinEdit1 = nullptr;         // "Sunucu Adresi :"  -> hs
    QLineEdit* spSkinNumericEdit1 = nullptr;  // "Bağlantı Portu :" -> pno
    QLineEdit* spSkinEdit2 = nullptr;         // "Kullanıcı Adı :"  -> us
    QLineEdit* spSkinEdit3 = nullptr;         // "Parola :"         -> ps (masked)
    QPushButton* spSkinButton1 = nullptr;     // "Kaydet"
    QPushButton* spSkinButton2 = nullptr;     // "Vazgeç"

    // The port field's text as a whole number: a fraction is rounded to the nearest one, a
    // comma counts as the decimal separator, anything else is 0.
    static int portFromText(const QString& text);

public slots:
    void spSkinButton1Click();
    void spSkinButton2Click();

protected:
    void afterShow() override;
};
