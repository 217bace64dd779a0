// The program's start, end to end, with real dialogs: stored settings, the login screen filled
// with the default user (shown before the main window is made), "Tamam", the main window
// maximised with its menu and tree, and the exit confirmation answered Yes. With TERAVEL_SCREENSHOT_DIR set it also saves pictures of the login
// screen and the main window there. The memory measurement's run of the program logs in through
// the same check and opens every screen without waiting for anyone.
#include "app/ana.h"
#include "screen/application.h"
#include "app/sifre.h"
#include "app/startup.h"
#include "db/connection.h"
#include "db/migrations.h"
#include "db/settings.h"
#include "db/users.h"
#include "testdb.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

template <class T> T* topLevel()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = qobject_cast<T*>(w); t && t->isVisible())
            return t;
    return nullptr;
}

void saveShot(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("TERAVEL_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + name);
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT

    // The program always works on the database "teravel": this test's server gets one.
    db::ConnectionSettings m_admin;

private slots:
    void initTestCase()
    {
        testsupport::isolateSettings();
        m_admin = testsupport::settings();
        m_admin.database.clear();
        db::Connection admin(QStringLiteral("startup-admin"));
        QVERIFY(admin.open(m_admin));
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS teravel"));
        admin.exec(QStringLiteral("CREATE DATABASE teravel CHARACTER SET utf8mb4 COLLATE utf8mb4_turkish_ci"));
        db::ConnectionSettings s = m_admin;
        s.database = QStringLiteral("teravel");
        db::Connection c(QStringLiteral("startup-setup"));
        QVERIFY(c.open(s));
        db::applyMigrations(c);
        QVERIFY(db::addUser(c, QStringLiteral("kormut"), QStringLiteral("kormut")));
        c.exec(QStringLiteral("INSERT INTO parametreler (calismayolu, raporyolu) VALUES ('/tmp/yok/', '/tmp/')"));

        db::connectionSetting::socket.store(m_admin.socket);
        db::Settings::storeConnection(QStringLiteral("localhost"), 3306, QStringLiteral("root"), QString());
    }

    void cleanupTestCase()
    {
        db::Connection admin(QStringLiteral("startup-admin"));
        if (admin.open(m_admin))
            admin.exec(QStringLiteral("DROP DATABASE IF EXISTS teravel"));
    }

    void loginWithTheDefaultsOpensTheMainWindow()
    {
        bool loggedIn = false, mainShown = false, asked = false;
        QStringList menus, groups;

        QTimer poll;
        poll.setInterval(50);
        connect(&poll, &QTimer::timeout, [&] {
            if (!loggedIn) {
                if (auto* login = topLevel<TfrmSifre>()) {
                    // The login comes first: the main window is not made yet.
                    for (QWidget* w : QApplication::topLevelWidgets())
                        QVERIFY(!qobject_cast<Tfrmana*>(w));
                    QCOMPARE(login->spSkinEdit1->text(), QStringLiteral("kormut"));
                    saveShot(login, QStringLiteral("login.png"));
                    loggedIn = true;
                    login->spSkinButton1->click();
                }
                return;
            }
            if (!mainShown) {
                if (auto* w = topLevel<Tfrmana>()) {
                    mainShown = true;
                    QVERIFY(w->windowState() & Qt::WindowMaximized);
                    for (QAction* a : w->menuBar()->actions())
                        menus << a->text();
                    for (int i = 0; i < w->TreeView1->topLevelItemCount(); ++i)
                        groups << w->TreeView1->topLevelItem(i)->text(0);
                    w->resize(1280, 800);
                    w->TreeView1->expandAll();
                    saveShot(w, QStringLiteral("main-window.png"));
                    // Closed from outside this timer, which is not re-entered while the question waits.
                    QTimer::singleShot(0, w, &QWidget::close);
                }
                return;
            }
            if (auto* box = topLevel<QMessageBox>()) {
                QCOMPARE(box->text(), QStringLiteral("Çıkmak İstiyormusunuz?"));
                asked = true;
                box->button(QMessageBox::Yes)->click();
            }
        });
        poll.start();
        QTimer::singleShot(60000, qApp, [] { QCoreApplication::exit(99); });

        const int code = runProgram(*static_cast<screen::Application*>(qApp));
        QCOMPARE(code, 0);
        QVERIFY(loggedIn);
        QVERIFY(mainShown);
        QVERIFY(asked);
        QCOMPARE(menus.first(), QStringLiteral("Program"));
        QCOMPARE(menus.last(), QStringLiteral("Yardım"));
        QCOMPARE(groups.size(), 4);
    }

    // `teravel --memory-after-screens`: the name and password on standard input pass the login
    // screen's own check or nothing opens; with them every screen opens on this (empty)
    // database without an error or a dialog waiting, and the resident memory is printed. The
    // password appears in no output.
    void memoryRunLogsInThenOpensEveryScreen_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("right password") << QStringLiteral("Gizli-Parola-7") << 0;
        QTest::newRow("wrong password") << QStringLiteral("gizli-parola-7") << 1;
        QTest::newRow("no password") << QString() << 1;
    }
    void memoryRunLogsInThenOpensEveryScreen()
    {
        QFETCH(QString, password);
        QFETCH(int, exitCode);
        {
            db::ConnectionSettings s = m_admin;
            s.database = QStringLiteral("teravel");
            db::Connection c(QStringLiteral("startup-memory"));
            QVERIFY(c.open(s));
            c.exec(QStringLiteral("DELETE FROM `user` WHERE kodu = 'olcum'"));
            QVERIFY(db::addUser(c, QStringLiteral("olcum"), QStringLiteral("Gizli-Parola-7")));
        }
        QTemporaryDir config;
        {
            QSettings s(config.filePath(QStringLiteral("Trovik/Lumen.conf")), QSettings::IniFormat);
            db::connectionSetting::host.store(s, QStringLiteral("localhost"));
            db::connectionSetting::user.store(s, QStringLiteral("root"));
            db::connectionSetting::password.store(s, QString());
            db::connectionSetting::socket.store(s, m_admin.socket);
        }
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(TERAVEL_PROGRAM), {QStringLiteral("--memory-after-screens")});
        p.write(QStringLiteral("olcum\n%1\n").arg(password).toUtf8());
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(120000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(p.exitCode(), exitCode);
        QVERIFY2(!out.contains(QStringLiteral("Gizli")) && !err.contains(QStringLiteral("Gizli")), qPrintable(err));
        if (exitCode != 0) {
            QVERIFY(err.contains(QStringLiteral("Kullanıcı Adı veya Parola Yanlış !")));
            QVERIFY(!out.contains(QStringLiteral("VmRSS")));
            QVERIFY(!err.contains(QStringLiteral("screen ")));
            return;
        }
        const QRegularExpressionMatch rss = QRegularExpression(QStringLiteral("^VmRSS (\\d+) kB$"),
                                                               QRegularExpression::MultilineOption).match(out);
        QVERIFY2(rss.hasMatch() && rss.captured(1).toLongLong() > 10000, qPrintable(out));
        QVERIFY2(!err.contains(QStringLiteral("error (")) && !err.contains(QStringLiteral("closed the dialog")),
                 qPrintable(err));
        // Each screen of the command table once: the order, cash, cheque and call screens among them.
        for (const char* name : {"frmsiparisiptal", "frmkasagirisCikisIslemleri", "frmcekTakip", "frmcagriSorgulama",
                                 "frmcarisorgulama", "frmparametre"})
            QVERIFY2(err.contains(QStringLiteral("screen %1 ").arg(QLatin1String(name))), name);
    }
};

int main(int argc, char* argv[])
{
    screen::Application app(argc, argv);
    TestStartup tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_startup.moc"
