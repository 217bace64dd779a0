// The user definitions screen on a real window: adding (name, password typed twice), setting a
// new password, removing (not the account logged in, not the last one), each with what the
// operator is told; passwords stored as the login reads them and compared exactly. And the
// login on a user table whose password column is too narrow for a hash.
#include "app/kullanici.h"
#include "db/connection.h"
#include "db/errors.h"
#include "db/users.h"
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "screentest.h"
#include "testdb.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

class TestKullanici : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    std::unique_ptr<screen::Registry> reg;

    static db::Connection& c() { return testsupport::database(); }
    static int idOf(const QString& name)
    {
        return c().scalar(QStringLiteral("SELECT id FROM `user` WHERE kodu = ?"), {name}).toInt();
    }
    static QStringList names(const TfrmKullanici& s)
    {
        QStringList out;
        for (int r = 0; r < s.grdKullanicilar->rowCount(); ++r)
            out << s.grdKullanicilar->item(r, 0)->text();
        return out;
    }
    static void typeIn(TfrmKullanici& s, const QString& name, const QString& password, const QString& again)
    {
        s.edKodu->setText(name);
        s.edParola->setText(password);
        s.edParolaTekrar->setText(again);
    }

private slots:
    void initTestCase()
    {
        testsupport::isolateSettings();
        reg = std::make_unique<screen::Registry>(msgs);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
    }
    void init()
    {
        msgs.clear();
        testsupport::clearTables({"user"});
    }

    void addSetPasswordRemove()
    {
        QVERIFY(db::addUser(c(), QStringLiteral("kormut"), QStringLiteral("kormut")));
        TfrmKullanici s(*reg);
        s.setOturumKullanicisi(idOf(QStringLiteral("kormut")));
        s.show();
        QCOMPARE(s.windowTitle(), QStringLiteral("Kullanıcı Tanımları"));
        QCOMPARE(names(s), QStringList{"kormut"});
        QCOMPARE(s.edParola->echoMode(), QLineEdit::Password);
        QCOMPARE(s.edParolaTekrar->echoMode(), QLineEdit::Password);
        QVERIFY(s.lblNot->text().contains(QStringLiteral("büyük ve küçük harf")));

        // What keeps an account from being added.
        const QList<std::tuple<QString, QString, QString, QString>> refused = {
            {"", "Gizli1", "Gizli1", "Kullanıcı adını giriniz."},
            {"ayşe", "", "", "Parolayı giriniz."},
            {"ayşe", "Gizli1", "gizli1", "Girilen iki parola birbirini tutmuyor. Parolayı iki kez aynı giriniz."},
            {"KORMUT", "Gizli1", "Gizli1", "Bu kullanıcı adı zaten var."},
        };
        for (const auto& [name, password, again, message] : refused) {
            msgs.clear();
            typeIn(s, name, password, again);
            s.btnEkle->click();
            QCOMPARE(msgs.texts(), QStringList{message});
            QCOMPARE(db::userCount(c()), 1);
        }

        // Added: listed and chosen, fields emptied, stored as a hash the login takes, with
        // case counting.
        msgs.clear();
        typeIn(s, "ayşe", "Gizli1", "Gizli1");
        s.edAd->setText(QStringLiteral("Ayşe Çınar"));
        s.btnEkle->click();
        QCOMPARE(msgs.count(), 0);
        QCOMPARE(names(s), (QStringList{"ayşe", "kormut"}));
        QCOMPARE(s.seciliKullanici(), idOf(QStringLiteral("ayşe")));
        QVERIFY(s.edKodu->text().isEmpty() && s.edParola->text().isEmpty() && s.edParolaTekrar->text().isEmpty());
        QVERIFY(c().scalar(QStringLiteral("SELECT parola FROM `user` WHERE kodu = 'ayşe'")).toString().startsWith("$argon2id$"));
        QVERIFY(db::checkLogin(c(), QStringLiteral("ayşe"), QStringLiteral("Gizli1")));
        QVERIFY(!db::checkLogin(c(), QStringLiteral("ayşe"), QStringLiteral("gizli1")));

        // A new password, typed twice the same.
        msgs.clear();
        typeIn(s, "", "Yeni2", "Yeni3");
        s.btnParola->click();
        QCOMPARE(msgs.last(), QStringLiteral("Girilen iki parola birbirini tutmuyor. Parolayı iki kez aynı giriniz."));
        QVERIFY(db::checkLogin(c(), QStringLiteral("ayşe"), QStringLiteral("Gizli1")));
        typeIn(s, "", "Yeni2", "Yeni2");
        s.btnParola->click();
        QCOMPARE(msgs.last(), QStringLiteral("Parola değiştirildi."));
        QVERIFY(db::checkLogin(c(), QStringLiteral("ayşe"), QStringLiteral("Yeni2")));
        QVERIFY(!db::checkLogin(c(), QStringLiteral("ayşe"), QStringLiteral("Gizli1")));
        QVERIFY(db::checkLogin(c(), QStringLiteral("kormut"), QStringLiteral("kormut")));

        // Removing: not the account logged in; No keeps the row; Yes removes it.
        msgs.clear();
        s.sec(QStringLiteral("kormut"));
        s.btnSil->click();
        QCOMPARE(msgs.texts(), QStringList{"Oturumu açık olan kullanıcı kendini silemez."});
        s.sec(QStringLiteral("ayşe"));
        msgs.answerNo();
        s.btnSil->click();
        QCOMPARE(msgs.last(), QStringLiteral("ayşe kullanıcısı silinecek. Emin misiniz?"));
        QCOMPARE(db::userCount(c()), 2);
        msgs.answerYes();
        s.btnSil->click();
        QCOMPARE(names(s), QStringList{"kormut"});

        // Nothing chosen; the last account (seen from a session of another account).
        msgs.clear();
        s.grdKullanicilar->clearSelection();
        s.btnSil->click();
        s.btnParola->click();
        QCOMPARE(msgs.texts(), (QStringList{"Listeden bir kullanıcı seçiniz.", "Listeden bir kullanıcı seçiniz."}));
        msgs.clear();
        s.setOturumKullanicisi(0);
        s.sec(QStringLiteral("kormut"));
        s.btnSil->click();
        QCOMPARE(msgs.texts(), QStringList{"Son kullanıcı silinemez."});
        QCOMPARE(db::userCount(c()), 1);
    }

    // The statement itself keeps the last account.
    void lastAccountStays()
    {
        QVERIFY(db::addUser(c(), QStringLiteral("a"), QStringLiteral("1")));
        QVERIFY(db::addUser(c(), QStringLiteral("b"), QStringLiteral("2")));
        QVERIFY(db::removeUser(c(), idOf(QStringLiteral("a"))));
        QVERIFY(!db::removeUser(c(), idOf(QStringLiteral("b"))));
        QCOMPARE(db::userCount(c()), 1);
    }

    // A table from an older installation whose password column cannot hold a hash: the login
    // still succeeds and the row keeps its password (never cut short, with or without the
    // server's strict mode); a new password is refused with a reason.
    void narrowPasswordColumn_data()
    {
        QTest::addColumn<QString>("sqlMode");
        QTest::newRow("strict") << "STRICT_TRANS_TABLES";
        QTest::newRow("not strict") << "";
    }
    void narrowPasswordColumn()
    {
        QFETCH(QString, sqlMode);
        c().exec(QStringLiteral("ALTER TABLE `user` MODIFY parola VARCHAR(30) NOT NULL"));
        const QVariant mode = c().scalar(QStringLiteral("SELECT @@SESSION.sql_mode"));
        c().exec(QStringLiteral("SET SESSION sql_mode = ?"), {sqlMode});
        c().exec(QStringLiteral("INSERT INTO `user` (kodu, parola) VALUES ('eski', 'Parola1')"));

        for (int i = 0; i < 2; ++i)
            QCOMPARE(db::loginUserId(c(), QStringLiteral("eski"), QStringLiteral("Parola1")), idOf(QStringLiteral("eski")));
        QCOMPARE(c().scalar(QStringLiteral("SELECT parola FROM `user`")).toString(), QStringLiteral("Parola1"));
        QVERIFY(!db::checkLogin(c(), QStringLiteral("eski"), QStringLiteral("parola1")));
        QVERIFY_THROWS_EXCEPTION(db::AppError, db::setUserPassword(c(), idOf(QStringLiteral("eski")), QStringLiteral("x")));
        QCOMPARE(c().scalar(QStringLiteral("SELECT parola FROM `user`")).toString(), QStringLiteral("Parola1"));

        // Widened (as the migration does): the next login stores the hash.
        c().exec(QStringLiteral("SET SESSION sql_mode = ?"), {mode});
        c().exec(QStringLiteral("ALTER TABLE `user` MODIFY parola VARCHAR(255) NOT NULL"));
        QVERIFY(db::checkLogin(c(), QStringLiteral("eski"), QStringLiteral("Parola1")));
        QVERIFY(c().scalar(QStringLiteral("SELECT parola FROM `user`")).toString().startsWith("$argon2id$"));
        QVERIFY(db::checkLogin(c(), QStringLiteral("eski"), QStringLiteral("Parola1")));
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestKullanici)
#include "tst_kullanici.moc"
