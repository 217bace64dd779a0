// Applying the stored connection settings at start-up, through each of its branches, with the
// settings screen's answers played by the test; and the settings screen itself.
#include "app/VTAyar.h"
#include "app/ayaroku.h"
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "db/connection.h"
#include "db/settings.h"
#include "testdb.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using screen::ScriptedMessages;

// Each test starts from empty settings (see init) and stores just what it needs before calling
// AyarOku through run().
class TestAyarOku : public QObject {
    Q_OBJECT

    const QString kTitle = QStringLiteral("Bağlantı Hatası !");
    const QString kFailed = QStringLiteral("Veritabanı Bağlantısı Sağlanamadı!\nLütfen Ayarları Kontrol Ediniz..");
    // A password the test server rejects. The failure tests also check that it never appears in
    // any message shown.
    const QString kSecret = QStringLiteral("Yanlis-Parola-42");

    void clearSettings()
    {
        auto s = db::Settings::open();
        // sync() writes the emptied settings out, so that later opens see no stored connection.
        s->clear();
        s->sync();
        // The test server listens on its socket only.
        db::connectionSetting::socket.store(testsupport::settings().socket);
    }
    // Port 3306, user root, empty password. The socket stored by clearSettings is what actually
    // reaches the test server.
    void storeGood() { db::Settings::storeConnection(QStringLiteral("localhost"), 3306, QStringLiteral("root"), {}); }
    void storeWrongPassword()
    {
        db::Settings::storeConnection(QStringLiteral("localhost"), 3306, QStringLiteral("root"), kSecret);
    }

    struct Run {
        bool ok = false;
        int settingsShown = 0;
    };
    // Runs the step with a settings screen that does `onSettings` each time it is shown.
    Run run(ScriptedMessages& m, const std::function<void()>& onSettings)
    {
        // The error handler writes to the same ScriptedMessages, so messages from AyarOku and from
        // the error handler land in one list.
        screen::ErrorHandler errors(m);
        db::Connection c(QStringLiteral("ayaroku-test"));
        Run r;
        r.ok = AyarOku(
            c, m, errors,
            [&] {
                ++r.settingsShown;
                // Each time the settings screen would be shown, the count goes up and the test's
                // own action runs in its place, for example storing good settings.
                onSettings();
            },
            testsupport::settings().database);
        // A successful return is confirmed further by a query that must return a value on the same
        // connection.
        if (r.ok)
            r.ok = c.scalar(QStringLiteral("SELECT COUNT(*) FROM parametreler")).isValid();
        return r;
    }

private slots:
    void initTestCase()
    {
        testsupport::isolateSettings();
        testsupport::database();
    }
    // Runs before every test slot, so stored values never carry over between tests.
    void init() { clearSettings(); }

    // The settings file holds the database password: it is owner-only before its first value is
    // written, and an older file readable by others is made owner-only.
    void settingsFileIsPrivateFromTheStart()
    {
        const QString file = db::Settings::open()->fileName();
        // Removing the file makes the next open() create it from scratch.
        QVERIFY(QFile::remove(file));
        const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
        const auto others = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        {
            auto s = db::Settings::open();
            QVERIFY(QFile::exists(file));
            // open() has created the file even though nothing is stored yet; its size is 0 and no
            // group or other bits are set.
            QCOMPARE(QFileInfo(file).size(), 0);
            QVERIFY(!(QFileInfo(file).permissions() & others));
            // The settings object is destroyed at the closing brace, after which the stored
            // password is checked on disk.
            db::connectionSetting::password.store(*s, kSecret);
        }
        QVERIFY(!(QFileInfo(file).permissions() & others));
        QVERIFY((QFileInfo(file).permissions() & ownerOnly) == ownerOnly);

        // The file is made readable to group and others on purpose. The store that follows must
        // remove those bits again.
        QVERIFY(QFile::setPermissions(file, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        db::connectionSetting::host.store(QStringLiteral("db.example"));
        QVERIFY(!(QFileInfo(file).permissions() & others));
        // Tightening the permissions keeps the contents: the password stored earlier still reads
        // back.
        QCOMPARE(db::Settings::connection().password, kSecret);
    }

    void noSettingsAndLeftWithoutSaving()
    {
        ScriptedMessages m;
        // The settings screen saves nothing, so AyarOku shows two messages and returns false after
        // one showing of the screen.
        const Run r = run(m, [] {});
        QVERIFY(!r.ok);
        QCOMPARE(r.settingsShown, 1);
        QCOMPARE(m.texts(), QStringList({QStringLiteral("Ayar dosyası bulunamadı.."), QStringLiteral("Ayar yapmadan kullanılamaz..")}));
        for (const auto& s : m.shown()) {
            QCOMPARE(s.title, kTitle);
            QCOMPARE(s.kind, screen::MessageKind::Error);
        }
    }

    void noSettingsThenSaved()
    {
        ScriptedMessages m;
        // Saving good settings from the screen lets the retry connect, leaving only the "file not
        // found" message.
        const Run r = run(m, [this] { storeGood(); });
        QVERIFY(r.ok);
        QCOMPARE(m.texts(), QStringList({QStringLiteral("Ayar dosyası bulunamadı..")}));
    }

    void storedSettingsOpenAtOnce()
    {
        storeGood();
        ScriptedMessages m;
        const Run r = run(m, [] {});
        QVERIFY(r.ok);
        QCOMPARE(r.settingsShown, 0);
        QCOMPARE(m.count(), 0);
    }

    void wrongPasswordCorrectedOnSecondAttempt()
    {
        storeWrongPassword();
        ScriptedMessages m;
        // The first attempt fails with kFailed. The screen then stores good settings and the
        // second attempt succeeds.
        const Run r = run(m, [this] { storeGood(); });
        QVERIFY(r.ok);
        QCOMPARE(r.settingsShown, 1);
        QCOMPARE(m.texts(), QStringList({kFailed}));
        QCOMPARE(m.lastShown().title, kTitle);
    }

    void wrongTwiceEndsWithTheServersText()
    {
        storeWrongPassword();
        ScriptedMessages m;
        const Run r = run(m, [] {});
        QVERIFY(!r.ok);
        QCOMPARE(r.settingsShown, 1);
        QCOMPARE(m.count(), 2);
        QCOMPARE(m.texts().first(), kFailed);
        // The second message carries the server's own "Access denied" text; its full text is
        // printed on failure.
        QVERIFY2(m.last().contains(QStringLiteral("Access denied")), qPrintable(m.last()));
        for (const QString& t : m.texts())
            QVERIFY(!t.contains(kSecret));
    }

    void unreachableServer()
    {
        // No socket: host and port are used, and nothing listens on port 1.
        db::connectionSetting::socket.store(QString());
        db::Settings::storeConnection(QStringLiteral("127.0.0.1"), 1, QStringLiteral("root"), {});
        ScriptedMessages m;
        const Run r = run(m, [] {});
        QVERIFY(!r.ok);
        // Same shape as the wrong-password case: kFailed first, then a second message.
        QCOMPARE(m.count(), 2);
        QCOMPARE(m.texts().first(), kFailed);
    }

    void settingsScreen()
    {
        ScriptedMessages m;
        screen::Registry registry(m);

        // Without stored settings the fields stay empty, port "0"; the password is masked.
        auto* s = new TfrmVTAyar(registry);
        s->show();
        QCOMPARE(s->windowTitle(), QStringLiteral("Veri Tabanı Ayarları"));
        QCOMPARE(s->spSkinEdit1->text(), QString());
        // With nothing stored, the port field reads "0" while the text fields are empty.
        QCOMPARE(s->spSkinNumericEdit1->text(), QStringLiteral("0"));
        QCOMPARE(s->spSkinEdit3->echoMode(), QLineEdit::Password);

        // "Kaydet" stores all four, the port rounded to a whole number.
        s->spSkinEdit1->setText(QStringLiteral("db.example"));
        // A comma decimal is accepted and rounded: "3306,6" is stored as 3307.
        s->spSkinNumericEdit1->setText(QStringLiteral("3306,6"));
        s->spSkinEdit2->setText(QStringLiteral("teravel"));
        s->spSkinEdit3->setText(kSecret);
        s->spSkinButton1->click();
        // "Kaydet" stores the values and hides the screen.
        QVERIFY(!s->isVisible());
        {
            auto st = db::Settings::open();
            QCOMPARE(st->value(QStringLiteral("hs")).toString(), QStringLiteral("db.example"));
            QCOMPARE(st->value(QStringLiteral("pno")).toInt(), 3307);
            QCOMPARE(st->value(QStringLiteral("us")).toString(), QStringLiteral("teravel"));
            QCOMPARE(st->value(QStringLiteral("ps")).toString(), kSecret);
            // Readable by its owner only.
            const auto p = QFileInfo(st->fileName()).permissions();
            QVERIFY(p & QFileDevice::ReadOwner);
            QVERIFY(!(p & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup | QFileDevice::WriteOther)));
        }

        // Shown again: the stored values; "Vazgeç" changes nothing.
        auto* again = new TfrmVTAyar(registry);
        again->show();
        QCOMPARE(again->spSkinEdit1->text(), QStringLiteral("db.example"));
        // The stored port 3307 is shown back as whole-number text.
        QCOMPARE(again->spSkinNumericEdit1->text(), QStringLiteral("3307"));
        QCOMPARE(again->spSkinEdit3->text(), kSecret);
        again->spSkinEdit1->setText(QStringLiteral("other"));
        again->spSkinButton2->click();
        // "Vazgeç" drops the edited host, so the stored "hs" value stays "db.example".
        QCOMPARE(db::Settings::value(QStringLiteral("hs")).toString(), QStringLiteral("db.example"));
    }

    void portText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("port");
        QTest::newRow("whole") << "3306" << 3306;
        // Example: "3306,5" rounds half up to 3307, and "3306.4" rounds down to 3306.
        QTest::newRow("comma fraction up") << "3306,5" << 3307;
        QTest::newRow("point fraction down") << "3306.4" << 3306;
        // Both empty text and letters give 0, the same value shown when no port is stored.
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("letters") << "abc" << 0;
    }
    void portText()
    {
        QFETCH(QString, text);
        QFETCH(int, port);
        QCOMPARE(TfrmVTAyar::portFromText(text), port);
    }
};

QTEST_MAIN(TestAyarOku)
#include "tst_ayaroku.moc"
