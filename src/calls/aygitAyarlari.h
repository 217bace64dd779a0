#pragma once
// "Aygıt Ayarları": which caller-ID source reports the calls (a modem, a network caller-ID
// server, or none) and how to reach it. Saving puts the new source in place at once.
#include "screen/screen.h"
#include "calls/calleridsettings.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace calls {
class CallLogger;
}

class TfrmaygitAyarlari : public screen::Screen {
    Q_OBJECT
public:
    explicit TfrmaygitAyarlari(screen::Registry& registry, QWidget* parent = nullptr);

    // The settings as the fields show them.
    calls::CallerIdSettings ayarlar() const;
    void ayarlariGoster(const calls::CallerIdSettings& settings);
    // "Kaydet": checks the fields, stores the settings and starts the source they choose; the
    // message says when the device cannot be used now. False when a field was refused (a
    // message says which).
    bool kaydet();

    QComboBox* comboKaynak;
    QStackedWidget* pages;
    QLineEdit *edCihaz, *edInit, *edSunucu;
    QSpinBox *spHiz, *spPort;
    QPushButton *btnKaydet, *btnKapat;

protected:
    void afterShow() override;

private:
    calls::CallerIdSettings m_loaded;
};
