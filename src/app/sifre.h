#pragma once
// The login screen: a user name and a password checked against the user table. It can be left
// only through its two buttons: "Tamam" (a successful login) and "Vazgeç" (the program ends).
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}
namespace screen {
class Messages;
class ErrorHandler;
} // namespace screen

class TfrmSifre : public QDialog {
    Q_OBJECT
public:
    TfrmSifre(db::Connection& connection, screen::Messages& messages, screen::ErrorHandler& errors,
              QWidget* parent = nullptr);

    QLineEdit* spSkinEdit1 = nullptr;          // user name
    QLineEdit* spSkinPasswordEdit1 = nullptr;  // password, masked
    QPushButton* spSkinButton1 = nullptr;      // "Tamam"
    QPushButton* spSkinButton2 = nullptr;      // "Vazgeç"

    // The texts the two fields are filled with when the screen is shown: the settings
    // login/defaultUser and login/defaultPassword.
    static QString defaultUser();
    static QString defaultPassword();

    // The account that logged in (0 before a successful login).
    int userId() const { return m_userId; }

signals:
    // A login succeeded (the main window sets its login-accepted mark).
    void loginAccepted();

public slots:
    void spSkinButton1Click();
    void spSkinButton2Click();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    db::Connection& m_connection;
    screen::Messages& m_messages;
    screen::ErrorHandler& m_errors;
    bool m_leaving = false;
    int m_userId = 0;
};
