/*
 * Edits the caller-ID source settings. A combo box chooses modem, network or none, and a stacked
 * widget shows the matching page of fields. The constructor fills the fields from default
 * settings; afterShow replaces them with the stored settings, which m_loaded also keeps. ayarlar
 * builds the settings from m_loaded plus the fields. kaydet checks the settings, hands them to the
 * registry's CallLogger if there is one (otherwise it only saves them), and reports the result.
 */
#include "calls/aygitAyarlari.h"

#include "screen/messages.h"
#include "calls/calllogger.h"
#include "calls/startcallerid.h"
#include "screen/registry.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// The kinds of source as stored, in the order the list offers them.
const char* const kKinds[] = {"modem", "network", "none"};
} // namespace

TfrmaygitAyarlari::TfrmaygitAyarlari(screen::Registry& registry, QWidget* parent)
    : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmaygitAyarlari"));
    setWindowTitle(QStringLiteral("Aygıt Ayarları"));

    comboKaynak = new QComboBox;
    // The item order must match kKinds and the page order: index 0 is modem, 1 is network and 2 is
    // none.
    comboKaynak->addItems({QStringLiteral("Modem (seri / USB)"), QStringLiteral("Ağ (Caller ID sunucusu)"),
                           QStringLiteral("Yok")});

    edCihaz = new QLineEdit;
    edCihaz->setPlaceholderText(QStringLiteral("/dev/ttyACM0"));
    spHiz = new QSpinBox;
    // Baud rates outside 300..921600 cannot be entered.
    spHiz->setRange(300, 921600);
    edInit = new QLineEdit;
    auto* modemPage = new QWidget;
    auto* modemForm = new QFormLayout(modemPage);
    modemForm->addRow(QStringLiteral("Cihaz :"), edCihaz);
    modemForm->addRow(QStringLiteral("Hız (baud) :"), spHiz);
    modemForm->addRow(QStringLiteral("Başlatma Komutu :"), edInit);

    edSunucu = new QLineEdit;
    spPort = new QSpinBox;
    // Port 0 cannot be entered; 65535 is the highest TCP port.
    spPort->setRange(1, 65535);
    auto* networkPage = new QWidget;
    auto* networkForm = new QFormLayout(networkPage);
    networkForm->addRow(QStringLiteral("Sunucu :"), edSunucu);
    networkForm->addRow(QStringLiteral("Port :"), spPort);

    pages = new QStackedWidget;
    pages->addWidget(modemPage);
    pages->addWidget(networkPage);
    // An empty page for "none" (index 2), which has no fields.
    pages->addWidget(new QWidget);
    // The combo's index chooses the page, so the two orders must stay the same.
    connect(comboKaynak, &QComboBox::currentIndexChanged, pages, &QStackedWidget::setCurrentIndex);

    btnKaydet = new QPushButton(QStringLiteral("Kaydet"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnKaydet);
    buttons->addWidget(btnKapat);

    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Çağrı Kaynağı :"), comboKaynak);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pages);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(420, 240);

    enterChain({edCihaz, spHiz, edInit}, btnKaydet);
    enterChain({edSunucu, spPort}, btnKaydet);
    onKey(Qt::Key_F3, [this] { kaydet(); });
    onKey(Qt::Key_F7, [this] { close(); });
    connect(btnKaydet, &QPushButton::clicked, this, [this] { run([this] { kaydet(); }); });
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);

    // Defaults are shown until afterShow loads the stored settings.
    ayarlariGoster(calls::CallerIdSettings());
}

void TfrmaygitAyarlari::afterShow()
{
    // Reloaded each time the screen is shown, so edits that were not saved are replaced, and
    // m_loaded matches what is stored.
    m_loaded = calls::CallerIdSettings::load();
    ayarlariGoster(m_loaded);
}

void TfrmaygitAyarlari::ayarlariGoster(const calls::CallerIdSettings& s)
{
    // A source that is unknown or empty falls back to index 2 ("none"); for example "network"
    // gives 1.
    int kind = 2;
    for (int i = 0; i < 3; ++i)
        if (s.source == QLatin1String(kKinds[i]))
            kind = i;
    comboKaynak->setCurrentIndex(kind);
    // Set directly as well, so the page matches even when the combo's index does not change and
    // the combo emits nothing.
    pages->setCurrentIndex(kind);
    edCihaz->setText(s.modemDevice);
    // QSpinBox clamps to its range, so a stored baud rate of 0 shows as 300 and would be saved as
    // 300.
    spHiz->setValue(s.modemBaudRate);
    edInit->setText(s.modemInit);
    edSunucu->setText(s.networkHost);
    spPort->setValue(s.networkPort);
}

calls::CallerIdSettings TfrmaygitAyarlari::ayarlar() const
{
    calls::CallerIdSettings s = m_loaded; // keeps what the screen does not show (the spool file)
    // The clamp maps an index of -1 (no current item) to 0, which is "modem".
    s.source = QLatin1String(kKinds[std::clamp(comboKaynak->currentIndex(), 0, 2)]);
    // Trimmed, so a device made only of spaces counts as empty in kaydet.
    s.modemDevice = edCihaz->text().trimmed();
    s.modemBaudRate = spHiz->value();
    s.modemInit = edInit->text().trimmed();
    s.networkHost = edSunucu->text().trimmed();
    s.networkPort = spPort->value();
    return s;
}

bool TfrmaygitAyarlari::kaydet()
{
    const calls::CallerIdSettings s = ayarlar();
    // Only the chosen source's required field is checked; the other source's fields are stored as
    // typed.
    if (s.source == QLatin1String("modem") && s.modemDevice.isEmpty()) {
        messages().plain(QStringLiteral("Modemin bağlı olduğu cihazı giriniz."), this);
        edCihaz->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (s.source == QLatin1String("network") && s.networkHost.isEmpty()) {
        messages().plain(QStringLiteral("Caller ID sunucusunun adresini giriniz."), this);
        edSunucu->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The device is tried before the new source takes it; settings for a device that is away
    // (a modem not plugged in yet) are stored all the same, and the message says so.
    calls::CallLogger* logger = registry().service<calls::CallLogger>();
    // The problem is found before the settings are applied. Without a logger, a
    // default-constructed status is passed.
    const QString problem = calls::deviceProblem(s, logger ? logger->status() : calls::DeviceStatus());
    if (logger)
        calls::applyCallerIdSettings(*logger, s);
    else
        s.save();
    // Later saves start from what was just stored.
    m_loaded = s;
    messages().plain(problem.isEmpty() ? QStringLiteral("Aygıt ayarları kaydedildi.")
                                       : QStringLiteral("Aygıt ayarları kaydedildi, ancak aygıt kullanılamıyor: ") + problem,
                     this);
    return true;
}
