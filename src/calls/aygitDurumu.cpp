/*
 * Shows the caller-ID logger's status in read-only labels. followLogger connects the logger's
 * status, start and call signals to durumGoster. durumGoster reads a fresh status and rewrites
 * every label. When there is no logger, or the logger is destroyed, the labels say the listener is
 * not running. The Yenile button, showing the screen and each connected signal all redraw the
 * whole form in the same way.
 */
#include "calls/aygitDurumu.h"

#include "calls/calllogger.h"
#include "screen/registry.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Any kind that is not listed, including an empty one, shows as "Yok"; for example "local" gives
// "Yerel".
QString kindName(const QString& kind)
{
    if (kind == QLatin1String("modem"))
        return QStringLiteral("Modem");
    if (kind == QLatin1String("network"))
        return QStringLiteral("Ağ (Caller ID sunucusu)");
    if (kind == QLatin1String("local"))
        return QStringLiteral("Yerel");
    return QStringLiteral("Yok");
}

} // namespace

TfrmaygitDurumu::TfrmaygitDurumu(screen::Registry& registry, QWidget* parent)
    : Screen(registry, parent)
{
    setObjectName(QStringLiteral("frmaygitDurumu"));
    setWindowTitle(QStringLiteral("Aygıt Durumu"));

    // Every value label is selectable and wraps, so long lines or errors can be copied and stay
    // readable.
    auto label = [] {
        auto* l = new QLabel;
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->setWordWrap(true);
        return l;
    };
    lblKaynak = label();
    lblBaglanti = label();
    lblDinliyor = label();
    lblSonSatir = label();
    lblSonCagri = label();
    lblBekleyen = label();
    lblHata = label();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Çağrı Kaynağı :"), lblKaynak);
    form->addRow(QStringLiteral("Bağlantı :"), lblBaglanti);
    form->addRow(QStringLiteral("Dinleme :"), lblDinliyor);
    form->addRow(QStringLiteral("Son Gelen Satır :"), lblSonSatir);
    form->addRow(QStringLiteral("Son Çağrı :"), lblSonCagri);
    form->addRow(QStringLiteral("Kaydedilmeyi Bekleyen :"), lblBekleyen);
    form->addRow(QStringLiteral("Son Hata :"), lblHata);

    btnYenile = new QPushButton(QStringLiteral("Yenile"));
    btnKapat = new QPushButton(QStringLiteral("Kapat"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnYenile);
    buttons->addWidget(btnKapat);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(460, 260);

    onKey(Qt::Key_F7, [this] { close(); });
    connect(btnYenile, &QPushButton::clicked, this, &TfrmaygitDurumu::durumGoster);
    connect(btnKapat, &QPushButton::clicked, this, &QWidget::close);

    // The registry's logger, or null when none is provided.
    followLogger(registry.service<calls::CallLogger>());
}

void TfrmaygitDurumu::followLogger(calls::CallLogger* logger)
{
    // Removes every connection from the old logger to this screen, including its destroyed
    // handler, so the old logger no longer redraws the form.
    if (m_logger)
        disconnect(m_logger, nullptr, this, nullptr);
    m_logger = logger;
    if (logger) {
        // These two signals share one signature, which the initializer list needs. callReceived
        // and callLogged are connected one by one because their arguments differ; durumGoster
        // ignores the arguments.
        for (auto signal : {&calls::CallLogger::statusChanged, &calls::CallLogger::started})
            connect(logger, signal, this, &TfrmaygitDurumu::durumGoster);
        connect(logger, &calls::CallLogger::callReceived, this, &TfrmaygitDurumu::durumGoster);
        connect(logger, &calls::CallLogger::callLogged, this, &TfrmaygitDurumu::durumGoster);
        connect(logger, &QObject::destroyed, this, [this] {
            // The pointer is cleared before the redraw, so durumGoster never reads a destroyed
            // logger.
            m_logger = nullptr;
            durumGoster();
        });
    }
    durumGoster();
}

void TfrmaygitDurumu::durumGoster()
{
    // With no logger, the source label says so and every other label shows "-".
    if (!m_logger) {
        lblKaynak->setText(QStringLiteral("Çağrı dinleyicisi çalışmıyor"));
        for (QLabel* l : {lblBaglanti, lblDinliyor, lblSonSatir, lblSonCagri, lblBekleyen, lblHata})
            l->setText(QStringLiteral("-"));
        return;
    }
    const calls::DeviceStatus s = m_logger->status();
    lblKaynak->setText(kindName(s.sourceKind));
    // With an empty source kind the connection state has no meaning and shows "-".
    lblBaglanti->setText(s.sourceKind.isEmpty() ? QStringLiteral("-")
                         : s.connected        ? QStringLiteral("Bağlı")
                                              : QStringLiteral("Bağlı değil"));
    lblDinliyor->setText(s.started ? QStringLiteral("CallerID Sistem Aktif..") : QStringLiteral("CallerID Aktif değil..."));
    lblSonSatir->setText(s.lastLine.isEmpty() ? QStringLiteral("-") : s.lastLine);
    // The time is shown as day.month.year hours:minutes:seconds, then two spaces and the number,
    // or "(numara yok)" when the number is empty.
    if (s.lastCallAt.isValid())
        lblSonCagri->setText(s.lastCallAt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) + QStringLiteral("  ") +
                             (s.lastNumber.isEmpty() ? QStringLiteral("(numara yok)") : s.lastNumber));
    else
        lblSonCagri->setText(QStringLiteral("-"));
    // For example, 3 waiting calls show as "3 çağrı (" followed by the spool path and ")".
    lblBekleyen->setText(s.waitingCalls == 0 ? QStringLiteral("Yok")
                                             : QStringLiteral("%1 çağrı (%2)").arg(s.waitingCalls).arg(s.spoolPath));
    lblHata->setText(s.lastError.isEmpty() ? QStringLiteral("Yok") : s.lastError);
}
