/*
 * Takes the documentation pictures as a chain of timers owned by the main window. takeScreenshots
 * creates the folder and a fixed list of shots, then calls step for index 0. Each step handles one
 * shot and schedules the step for the next index; once the list is used up, the event loop exits
 * with 0. For each shot the command runs from a zero-delay timer, prepare runs 1800 ms after the
 * step starts, the desktop is grabbed 1200 ms after that, everything opened is closed, and the
 * next step follows 600 ms later. The folder and the list are captured by value.
 */
#include "app/screenshots.h"

#include "app/ana.h"
#include "screen/registry.h"
#include "screen/screen.h"
#include "orders/siparisalma.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace shell {

namespace {

struct Shot {
    QString name;
    QString command;                         // empty: the main window alone
    std::function<void(Tfrmana&)> prepare;   // run once the screen is up, before the picture
};

void save(const QString& folder, const QString& name)
{
    // Window id 0 grabs the whole primary screen, not one window. With no primary screen, nothing
    // is saved.
    if (QScreen* s = QGuiApplication::primaryScreen())
        s->grabWindow(0).save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

// Closes what the shot opened: a modal dialog (a report preview) or a modal screen first, then
// the screens, answering nothing (the sample data leaves no changes pending).
void closeAll()
{
    // Loops because closing one modal widget can leave another active beneath it. A refused close
    // ends the loop rather than asking again forever.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (!modal->close())
            break;
    }
    for (screen::Screen* s : Tfrmana::openScreens())
        s->close();
}

void press(int key)
{
    // The key goes to the focused widget, or to the active window when nothing has focus. Only the
    // press is sent, never a release.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (!target)
        return;
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &down);
}

void step(Tfrmana* w, QString folder, QList<Shot> shots, int i)
{
    // Past the last shot, exiting the event loop with 0 ends the program.
    if (i >= shots.size()) {
        QCoreApplication::exit(0);
        return;
    }
    // Copied so the lambdas below can capture it by value after this call returns.
    const Shot shot = shots[i];
    // The picture is taken from a timer: a modal screen's command returns only once it closes.
    QTimer::singleShot(1800, w, [=] {
        if (shot.prepare)
            shot.prepare(*w);
        QTimer::singleShot(1200, w, [=] {
            save(folder, shot.name);
            closeAll();
            // The next shot starts 600 ms after closeAll, again from a timer rather than directly.
            QTimer::singleShot(600, w, [=] { step(w, folder, shots, i + 1); });
        });
    });
    // Scheduled last but with no delay, so the command runs before prepare. An empty command, as
    // for ana-pencere, leaves just the main window for the picture.
    if (!shot.command.isEmpty())
        QTimer::singleShot(0, w, [w, command = shot.command] { w->runCommand(command); });
}

} // namespace

void takeScreenshots(Tfrmana& w, const QString& folder)
{
    QDir().mkpath(folder);
    const QList<Shot> shots = {
        {QStringLiteral("ana-pencere"), {}, {}},
        {QStringLiteral("siparis-alma"), QStringLiteral("SiparisAlma1Click"),
         [](Tfrmana& m) {
             // current may return null when the order screen did not come up; the picture is then
             // taken without the call.
             if (auto* s = m.registry().current<orders::Tfrmsiparisal>())
                 s->siparisSecildi(1);
         }},
        {QStringLiteral("siparis-fisi"), QStringLiteral("SiparisAlma1Click"),
         [](Tfrmana& m) {
             if (auto* s = m.registry().current<orders::Tfrmsiparisal>()) {
                 s->siparisSecildi(1);
                 s->activateWindow();
                 // The receipt's preview opens modally; the picture is taken while it is up.
                 QTimer::singleShot(0, s, [] { press(Qt::Key_F6); });
             }
         }},
        {QStringLiteral("cagri-izleme"), QStringLiteral("CagriIzleme1Click"), {}},
        {QStringLiteral("abone-sorgulama"), QStringLiteral("AboneSorgulama1Click"), {}},
        {QStringLiteral("cari-kart"), QStringLiteral("CariKart1Click"), {}},
        {QStringLiteral("siparis-sorgulama"), QStringLiteral("SiparisSorgulama1Click"), {}},
        {QStringLiteral("il-ilce-mahalle"), QStringLiteral("IlIlceMahalle1Click"), {}},
        {QStringLiteral("urun-tanimlari"), QStringLiteral("UrunTanimlari1Click"), {}},
        {QStringLiteral("urun-sorgulama"), QStringLiteral("UrunSorgulama1Click"), {}},
        {QStringLiteral("cari-sorgulama"), QStringLiteral("CariSorgulama1Click"), {}},
        {QStringLiteral("cari-hareket"), QStringLiteral("CariHareket1Click"), {}},
        {QStringLiteral("kasa-hareketleri"), QStringLiteral("KasaHareketleri1Click"), {}},
        {QStringLiteral("kasa-sorgulama"), QStringLiteral("KasaIslemleriSorgulama1Click"), {}},
        {QStringLiteral("fatura-girisi"), QStringLiteral("FaturaGirisi1Click"), {}},
        {QStringLiteral("stok-kayitlari"), QStringLiteral("StokKaytlar1Click"), {}},
        {QStringLiteral("cek-takip"), QStringLiteral("ekTakip1Click"), {}},
        {QStringLiteral("mesaj-gonderme"), QStringLiteral("MesajGonderme1Click"), {}},
    };
    // Returns at once: all the work happens in the timers started here.
    step(&w, folder, shots, 0);
}

} // namespace shell
