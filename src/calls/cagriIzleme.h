#pragma once
// "Çağrı İzleme": the calls logged by the program's call logger, the waiting ones by default,
// with what was done with each ("Yapılan İşlem") and the customer's address; from a call the
// operator goes to order entry ("Siparis Al") or to a new customer for its number ("Abone Ekle").
//
// The hidden instance made at start-up follows the logger from then on (the status bar); every
// shown instance reads the list again whenever the logger has logged a call. The screens never
// write calls themselves: each call is logged once, by the logger.
#include "screen/screen.h"

class QLabel;
class QPushButton;
class QStatusBar;

namespace screen {
class Grid;
class Navigator;
} // namespace screen

namespace calls {
class CallLogger;
}

class TfrmcagriIzleme : public screen::Screen {
    Q_OBJECT
public:
    explicit TfrmcagriIzleme(screen::Registry& registry, QWidget* parent = nullptr);

    // "Siparis Al" and "Abone Ekle" hand on through the registry's services
    // handoff::OrderTaking and handoff::SubscriberCard; a service not provided leaves its
    // button disabled.

    // Follows this logger (the one the registry provides is taken when the screen is made).
    void followLogger(calls::CallLogger* logger);

    void sadeceBekleyenler();   // "Sadece Bekleyenler"
    void tumu();                // "Tümü"
    void siparisAl();           // "Siparis Al"
    void aboneEkle();           // "Abone Ekle"
    // Reads the list's first batch again after a call was logged and moves to that call. While
    // the operator has a change pending or an editor open, the list is read once it is over.
    void kayitGuncelle(int loggedId = 0);

    db::DataSet* tbCalling;
    QLabel* lblBaslik;
    screen::Grid* viewCagri;
    screen::Navigator* navCalling;
    QPushButton *btnBekleyenler, *btnTumu, *btnSiparisAl, *btnAboneEkle, *btnKapat;
    QStatusBar* stDurum;
    QLabel *lblVT, *lblCallerID, *lblSonArayan;

private:
    void durumGoster();
    void butonlariGuncelle();

    calls::CallLogger* m_logger = nullptr;
    int m_yenilenecek = -1; // the call to move to once the pending change is over; -1: none
};
