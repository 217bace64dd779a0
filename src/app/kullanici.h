#pragma once
// "Kullanıcı Tanımları": the login accounts. Lists them; adds one (name, full name, password
// typed twice, masked); sets a new password for the chosen one (typed twice); removes the
// chosen one, never the last account and never the one logged in. Passwords are stored as the
// login expects them (Argon2id) and are compared exactly: upper and lower case count.
#include "screen/screen.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfrmKullanici : public screen::Screen {
    Q_OBJECT
public:
    explicit TfrmKullanici(screen::Registry& registry, QWidget* parent = nullptr);

    // The account logged in; read from the main window when the screen is shown.
    void setOturumKullanicisi(int id) { m_self = id; }

    void listele();
    void kullaniciEkle();
    void parolaDegistir();
    void kullaniciSil();

    // The id of the chosen row, or 0.
    int seciliKullanici() const;
    // Chooses the row of this user name.
    void sec(const QString& name);

    QTableWidget* grdKullanicilar = nullptr;
    QLineEdit* edKodu = nullptr;
    QLineEdit* edAd = nullptr;
    QLineEdit* edParola = nullptr;
    QLineEdit* edParolaTekrar = nullptr;
    QLabel* lblNot = nullptr;
    QPushButton* btnEkle = nullptr;
    QPushButton* btnParola = nullptr;
    QPushButton* btnSil = nullptr;
    QPushButton* btnKapat = nullptr;

protected:
    void afterShow() override;

private:
    // The password typed twice; empty (after telling the operator why) when it cannot be used.
    std::optional<QString> girilenParola();
    void parolalariTemizle();

    int m_self = 0;
};
