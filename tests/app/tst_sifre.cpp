// The login screen over the user table: correct, wrong and injection-shaped logins, accounts
// that still hold a plain-text password, and the texts it starts with.
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "app/sifre.h"
#include "db/connection.h"
#include "app/loginsettings.h"
#include "db/users.h"
#include "testdb.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// Each login builds a fresh screen and registry over the one shared test database, so cases don't
// affect each other except through the users table that initTestCase fills and
// plainTextPasswordIsUpgraded changes.
class TestSifre : public QObject {
    Q_OBJECT

    const QString kWrong = QStringLiteral("Kullanıcı Adı veya Parola Yanlış !");

    // Types the texts and presses "Tamam"; true when the login was accepted.
    bool login(const QString& name, const QString& password, screen::ScriptedMessages& m)
    {
        screen::Registry registry(m);
        TfrmSifre s(testsupport::database(), registry.messages(), registry.errors());
        // The spy is attached before the button is clicked, and a login counts as accepted only
        // when loginAccepted fired exactly once.
        QSignalSpy accepted(&s, &TfrmSifre::loginAccepted);
        s.show();
        s.spSkinEdit1->setText(name);
        s.spSkinPasswordEdit1->setText(password);
        s.spSkinButton1->click();
        const bool ok = accepted.count() == 1;
        // The account that logged in is known (the user screen keeps it from removing itself).
        [&] {
            // A refused login must leave userId at 0; an accepted one must match exactly one row
            // whose id and kodu equal the typed name.
            if (!ok)
                QCOMPARE(s.userId(), 0);
            else
                QCOMPARE(testsupport::database()
                             .scalar(QStringLiteral("SELECT COUNT(*) FROM `user` WHERE id = ? AND kodu = ?"), {s.userId(), name})
                             .toInt(),
                         1);
        }();
        // A refused login leaves the screen open with the typed texts in place.
        if (!ok) {
            // QVERIFY and QCOMPARE return from the enclosing function on failure, so they sit in
            // void lambdas to let login still return a bool.
            [&] {
                QVERIFY(s.isVisible());
                QCOMPARE(s.spSkinEdit1->text(), name);
            }();
        }
        return ok;
    }

private slots:
    void initTestCase()
    {
        testsupport::isolateSettings();
        db::Connection& c = testsupport::database();
        QVERIFY(db::addUser(c, QStringLiteral("kormut"), QStringLiteral("kormut")));
        // This password holds a quote, OR, = and spaces, so the cases below check that these
        // characters are stored and compared as typed.
        QVERIFY(db::addUser(c, QStringLiteral("ayşe"), QStringLiteral("a'OR=b DOOR")));
    }

    void logins_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("correct") << "kormut" << "kormut" << true;
        QTest::newRow("wrong password") << "kormut" << "kormut2" << false;
        // Passwords are compared case-sensitively: "Kormut" is refused for the stored "kormut".
        QTest::newRow("password case counts") << "kormut" << "Kormut" << false;
        QTest::newRow("wrong name") << "kormutx" << "kormut" << false;
        QTest::newRow("empty") << "" << "" << false;
        QTest::newRow("quote OR injection") << "kormut" << "' OR '1'='1" << false;
        QTest::newRow("injection in the name") << "' OR 1=1 -- " << "x" << false;
        QTest::newRow("quote, OR and = are part of the password") << "ayşe" << "a'OR=b DOOR" << true;
        // Dropping the quote, both "OR"s and the = from "a'OR=b DOOR" leaves "ab DO", and that
        // must be refused, so the typed text is not filtered before the check.
        QTest::newRow("stripped form is not the password") << "ayşe" << "ab DO" << false;
    }
    void logins()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(bool, accepted);
        screen::ScriptedMessages m;
        QCOMPARE(login(name, password, m), accepted);
        if (accepted) {
            QCOMPARE(m.count(), 0);
        } else {
            // A wrong name and a wrong password give the same single text, shown as plain text.
            QCOMPARE(m.texts(), QStringList({kWrong}));
            QVERIFY(m.lastShown().plain);
        }
    }

    void plainTextPasswordIsUpgraded()
    {
        db::Connection& c = testsupport::database();
        // The row is inserted directly, not through addUser, so parola holds the password as plain
        // text.
        c.exec(QStringLiteral("INSERT INTO `user` (kodu, parola) VALUES ('eski', 'düz parola')"));
        screen::ScriptedMessages m;
        // A refused login leaves the stored plain text unchanged.
        QVERIFY(!login(QStringLiteral("eski"), QStringLiteral("düz"), m));
        QCOMPARE(c.scalar(QStringLiteral("SELECT parola FROM `user` WHERE kodu = 'eski'")).toString(),
                 QStringLiteral("düz parola"));
        // After the first correct login the stored value is an argon2id hash; the plain password
        // still works afterwards, and the hash string itself is refused as a password.
        QVERIFY(login(QStringLiteral("eski"), QStringLiteral("düz parola"), m));
        const QString stored = c.scalar(QStringLiteral("SELECT parola FROM `user` WHERE kodu = 'eski'")).toString();
        QVERIFY2(stored.startsWith(QStringLiteral("$argon2id$")), qPrintable(stored));
        QVERIFY(login(QStringLiteral("eski"), QStringLiteral("düz parola"), m));
        QVERIFY(!login(QStringLiteral("eski"), stored, m));
    }

    void screenTexts()
    {
        // The stored default user fills the name field when the screen opens; the setting is
        // stored back to "kormut" at the end.
        shell::loginSetting::defaultUser.store(QStringLiteral("ayşe"));
        screen::ScriptedMessages m;
        screen::Registry registry(m);
        TfrmSifre s(testsupport::database(), registry.messages(), registry.errors());
        s.show();
        QCOMPARE(s.windowTitle(), QStringLiteral("Kullanıcı Girişi"));
        QCOMPARE(s.spSkinEdit1->text(), QStringLiteral("ayşe"));
        // The password field starts as "kormut" even though the default user is "ayşe".
        QCOMPARE(s.spSkinPasswordEdit1->text(), QStringLiteral("kormut"));
        QCOMPARE(s.spSkinPasswordEdit1->echoMode(), QLineEdit::Password);
        QCOMPARE(s.spSkinButton1->text(), QStringLiteral("Tamam"));
        QCOMPARE(s.spSkinButton2->text(), QStringLiteral("Vazgeç"));
        QVERIFY(!(s.windowFlags() & Qt::WindowCloseButtonHint));

        // Enter in the password field does what "Tamam" does; the close button and Escape do
        // nothing; "Vazgeç" leaves.
        s.spSkinPasswordEdit1->setText(QStringLiteral("yanlış"));
        // Return in the password field attempts a login, and the wrong password brings up the
        // usual message.
        QTest::keyClick(s.spSkinPasswordEdit1, Qt::Key_Return);
        QCOMPARE(m.texts(), QStringList({kWrong}));
        // close() returning false means the screen refused to close.
        QVERIFY(!s.close());
        QTest::keyClick(&s, Qt::Key_Escape);
        QVERIFY(s.isVisible());
        s.spSkinButton2->click();
        QVERIFY(!s.isVisible());
        // "Vazgeç" hides the dialog with the Rejected result.
        QCOMPARE(s.result(), int(QDialog::Rejected));
        shell::loginSetting::defaultUser.store(QStringLiteral("kormut"));
    }
};

QTEST_MAIN(TestSifre)
#include "tst_sifre.moc"
