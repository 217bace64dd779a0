#include "app/startup.h"

#include "app/ana.h"
#include "app/commands.h"
#include "app/sifre.h"
#include "screen/application.h"
#include "screen/messages.h"
#include "screen/registry.h"
#include "calls/calllogger.h"
#include "calls/startcallerid.h"
#include "db/connection.h"

#include <QIcon>
#include <QTimer>

int runProgram(screen::Application& app)
{
    // 1. The application.
    screen::installTurkish(app);
    QApplication::setApplicationDisplayName(QStringLiteral("QOR Yardımcı Programı"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/shell/images/logo1.png")));

    screen::Registry registry;
    app.setErrorHandler(&registry.errors());
    db::Connection VTBaglantisi;
    db::Connection::setMain(&VTBaglantisi);

    // 2. The main window, and the connection from the stored settings; without a connection
    //    the program cannot go on.
    Tfrmana frmana(registry, VTBaglantisi);
    registry.setMainWindow(&frmana);
    if (!frmana.AyarOku())
        return 1;

    // 3. Caller ID: the call logger listens from now on and logs every call once, on threads
    //    and a connection of its own; the monitoring screens made next follow it through the
    //    registry. Then the screens that exist from the start, hidden.
    const std::shared_ptr<calls::CallLogger> callLogger = calls::startCallerId(VTBaglantisi.settings());
    registry.provide<calls::CallLogger>(callLogger);
    shell::createHiddenScreens(registry);

    // 4. The login. "Vazgeç" ends the program here.
    {
        TfrmSifre frmSifre(VTBaglantisi, registry.messages(), registry.errors());
        QObject::connect(&frmSifre, &TfrmSifre::loginAccepted, &frmana, &Tfrmana::setLoginAccepted);
        // Start-up measurement (bench/): the program ends as soon as the login screen is up.
        if (QCoreApplication::arguments().contains(QStringLiteral("--quit-at-login")))
            QTimer::singleShot(0, &frmSifre, &QDialog::reject);
        frmSifre.exec();
        frmana.setCurrentUserId(frmSifre.userId());
    }
    if (!frmana.loginAccepted())
        return 0;

    // 5. The main window, maximised, and the event loop. A second program on this desk says
    //    that the first one listens to the calls.
    frmana.showMaximized();
    if (callLogger->isStandby())
        QTimer::singleShot(0, &frmana, [&registry, callLogger] {
            registry.messages().plain(callLogger->status().lastError);
        });
    return app.exec();
}
