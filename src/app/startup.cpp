#include "app/startup.h"

#include "app/VTAyar.h"
#include "app/ana.h"
#include "app/ayaroku.h"
#include "app/commands.h"
#include "app/memoryprobe.h"
#include "app/screenshots.h"
#include "app/sifre.h"
#include "screen/application.h"
#include "screen/messages.h"
#include "screen/registry.h"
#include "calls/calllogger.h"
#include "calls/startcallerid.h"
#include "db/connection.h"

#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QTimer>

// The login window comes up as soon as the connection is open: only what the login needs is made
// before it (the application, the connection, caller ID). The main window and the screens that
// exist from the start are made after a successful login, so the operator waits for neither.
int runProgram(screen::Application& app)
{
    // 1. The application.
    screen::installTurkish(app);
    screen::installLook(app);
    // No application display name: the window system would append it to every window's title,
    // cutting the screens' own captions short. Plain messages are titled with it all the same.
    // Read by the built-in PNG reader, without asking every image plugin whether it knows the file.
    QImageReader icon(QStringLiteral(":/shell/images/logo1.png"), "png");
    icon.setAutoDetectImageFormat(false);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon.read())));

    screen::Registry registry;
    app.setErrorHandler(&registry.errors());
    db::Connection VTBaglantisi;
    db::Connection::setMain(&VTBaglantisi);

    // The memory measurement (bench/) logs in with a name and password from standard input,
    // through the login screen's own check; nothing waits for an operator's answer (without a
    // connection it ends instead of asking for the settings).
    const bool measuringMemory = shell::measuringMemory();
    shell::LoginLines login;
    if (measuringMemory) {
        shell::quietMessages(registry);
        login = shell::readLoginLines();
    }

    // 2. The connection from the stored settings (the settings screen when there are none or
    //    they fail); without a connection the program cannot go on.
    if (!AyarOku(VTBaglantisi, registry.messages(), registry.errors(), [&registry, measuringMemory] {
            if (measuringMemory)
                return;
            // Freed when it closes.
            auto* settings = new TfrmVTAyar(registry, nullptr);
            settings->execModal();
        }))
        return 1;

    // 3. Caller ID: the call logger listens from now on and logs every call once, on threads
    //    and a connection of its own, also while the operator types the password; the
    //    monitoring screens made after the login follow it through the registry.
    const std::shared_ptr<calls::CallLogger> callLogger = calls::startCallerId(VTBaglantisi.settings());
    registry.provide<calls::CallLogger>(callLogger);

    // 4. The login. "Vazgeç" ends the program here.
    bool loginAccepted = false;
    int userId = 0;
    QString userName;
    {
        TfrmSifre frmSifre(VTBaglantisi, registry.messages(), registry.errors());
        QObject::connect(&frmSifre, &TfrmSifre::loginAccepted, &frmSifre, [&loginAccepted] { loginAccepted = true; });
        // Start-up measurement (bench/): the program ends as soon as the login screen is up.
        if (QCoreApplication::arguments().contains(QStringLiteral("--quit-at-login")))
            QTimer::singleShot(0, &frmSifre, &QDialog::reject);
        if (measuringMemory)
            QTimer::singleShot(0, &frmSifre, [&frmSifre, &login, &loginAccepted] {
                frmSifre.spSkinEdit1->setText(login.name);
                frmSifre.spSkinPasswordEdit1->setText(login.password);
                frmSifre.spSkinButton1Click();
                if (!loginAccepted)
                    frmSifre.spSkinButton2Click();
            });
        frmSifre.exec();
        userId = frmSifre.userId();
        userName = frmSifre.spSkinEdit1->text().trimmed();
    }
    login = {};
    if (!loginAccepted)
        return measuringMemory ? 1 : 0;

    // 5. The main window and the screens that exist from the start, hidden; then the main
    //    window, maximised, and the event loop. A second program on this desk says that the
    //    first one listens to the calls.
    Tfrmana frmana(registry, VTBaglantisi);
    registry.setMainWindow(&frmana);
    frmana.setLoginAccepted();
    frmana.setCurrentUserId(userId);
    frmana.setCurrentUserName(userName);
    shell::createHiddenScreens(registry);
    frmana.showMaximized();
    if (callLogger->isStandby())
        QTimer::singleShot(0, &frmana, [&registry, callLogger] {
            registry.messages().plain(callLogger->status().lastError);
        });
    // Pictures for the documentation (docs/screenshots), then the program ends.
    if (const QString folder = qEnvironmentVariable("TERAVEL_SCREENSHOTS"); !folder.isEmpty())
        QTimer::singleShot(1500, &frmana, [&frmana, folder] { shell::takeScreenshots(frmana, folder); });
    if (measuringMemory)
        shell::openEveryScreenAndMeasure(frmana);
    return app.exec();
}
