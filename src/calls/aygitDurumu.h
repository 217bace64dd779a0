#pragma once
// "Aygıt Durumu": what the caller-ID source is doing now: its kind, whether it is connected and
// listening, the last line it sent, the last call, the calls waiting for the database and the
// last problem. Follows the call logger live.
#include "screen/screen.h"

class QLabel;
class QPushButton;

namespace calls {
class CallLogger;
}

class TfrmaygitDurumu : public screen::Screen {
    Q_OBJECT
public:
    explicit TfrmaygitDurumu(screen::Registry& registry, QWidget* parent = nullptr);

    // Follows this logger (the one the registry provides is taken when the screen is made).
    void followLogger(calls::CallLogger* logger);
    // Shows the logger's status as it is now.
    void durumGoster();

    QLabel *lblKaynak, *lblBaglanti, *lblDinliyor, *lblSonSatir, *lblSonCagri, *lblBekleyen, *lblHata;
    QPushButton *btnYenile, *btnKapat;

protected:
    void afterShow() override { durumGoster(); }

private:
    calls::CallLogger* m_logger = nullptr;
};
