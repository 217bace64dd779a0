#pragma once
// "Mesaj Gönderme": one text message to a list of mobile numbers through the gateway, with the
// account of the first row of smsayar. Opened from the menu with an empty list, or by the
// subscriber query with the list filled (appendNumber / setNumbers).
#include "screen/screen.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace sms {
class GatewayClient;
}

class TfrmmesajGonderme : public screen::Screen {
    Q_OBJECT
public:
    explicit TfrmmesajGonderme(screen::Registry& registry, QWidget* parent = nullptr);

    // The recipient list, in order. Numbers handed in here are not compared with each other
    // (two subscribers may share a mobile number); only the entry field refuses duplicates.
    QStringList numbers() const;
    void setNumbers(const QStringList& numbers);
    void appendNumber(const QString& number);

    // The message as it is sent: the lines of the message box joined with CR LF.
    QString message() const;

    // The request to the gateway, for the screen's own use and for tests.
    sms::GatewayClient& client();
    bool isSending() const;

    // Adds the number of the entry field to the list ("Ekle-->", Enter in the field).
    void numaraekle();
    // Removes the selected number ("<--Çıkar").
    void numaraCikar();
    // Sends the message to every number of the list ("Gönder", "Kişileri Yükle").
    void gonder();

    QLineEdit* edTelefon;
    QPushButton* btnEkle;
    QPushButton* btnCikar;
    QListWidget* lbNumaralar;
    QPlainTextEdit* memoMesaj;
    QPushButton* btnGonder;
    QPushButton* btnKisileriYukle;
    QPushButton* btnKapat;
    QLabel* lblAciklama;
    QProgressBar* busyBar;
    db::DataSet* tbsmsayari;

protected:
    void afterShow() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setBusy(bool busy);

    sms::GatewayClient* m_client = nullptr; // made at the first request
    QWidget* m_body;
};
