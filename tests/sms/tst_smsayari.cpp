// The gateway settings screen on a real window over smsayar: open on show and close on close,
// the Enter chain, the masked password, the five buttons with their questions, and a row with
// an empty required field staying pending.
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "screentest.h"
#include "sms/gatewayquery.h"
#include "sms/smsayari.h"
#include "sms/smssettings.h"
#include "testdb.h"

#include <QLineEdit>
#include <QToolButton>

class TestSmsAyari : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    std::unique_ptr<screen::Registry> reg;

    db::Connection& c() { return testsupport::database(); }

    std::unique_ptr<Tfrmssmayar> shownScreen()
    {
        auto s = std::make_unique<Tfrmssmayar>(*reg);
        s->show();
        s->activateWindow();
        if (!QTest::qWaitForWindowActive(s.get(), 2000))
            qWarning("window not active");
        return s;
    }

    static void type(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        // Turkish letters go in as text events (keyClicks cannot send them).
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    void fill(Tfrmssmayar& s, const QString& kadi, const QString& gonderen, const QString& kod, const QString& sifre)
    {
        type(s.edKadi, kadi);
        type(s.edGonderen, gonderen);
        type(s.edCompCode, kod);
        type(s.edSifre, sifre);
    }

    QStringList rows()
    {
        QStringList r;
        auto q = c().exec("SELECT kadi, gonderen, compCode, sifre FROM smsayar ORDER BY ID");
        while (q.next())
            r << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()}
                     .join('|');
        return r;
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
        testsupport::clearTables({"smsayar"});
    }

    void openEnterChainAndMaskedPassword()
    {
        auto s = shownScreen();
        QCOMPARE(s->windowTitle(), QString("Mesaj Gönderme Ayarları"));
        QVERIFY(s->tbsmsayar->isOpen());
        QCOMPARE(s->edSifre->echoMode(), QLineEdit::Password);
        s->edKadi->setFocus();
        for (QLineEdit* next : {s->edGonderen, s->edCompCode, s->edSifre}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        s->btnKapat->click();
        QVERIFY(!s->isVisible());
        QVERIFY(!s->tbsmsayar->isOpen());
    }

    // "No" on the save question drops the typed values; "Yes" stores them; a second row can be
    // made after the first.
    void saveQuestion()
    {
        auto s = shownScreen();
        s->btnYeni->click();
        fill(*s, "firma", "Halıcı Şükrü", "B12", "gizli");
        msgs.answerNo();
        s->btnKaydet->click();
        QCOMPARE(msgs.lastShown().text, QString("Kayıt İşlemini Onaylıyor musunuz?"));
        QCOMPARE(msgs.lastShown().title, QString("Kayıt Onayı"));
        QCOMPARE(msgs.lastShown().kind, screen::MessageKind::Confirmation);
        QCOMPARE(msgs.lastShown().buttons, screen::Buttons::YesNo);
        QVERIFY(!s->tbsmsayar->hasPendingChanges());
        QVERIFY(rows().isEmpty());
        QCOMPARE(s->edKadi->text(), QString());

        s->btnYeni->click();
        fill(*s, "firma", "Halıcı Şükrü", "B12", "gizli");
        msgs.answerYes();
        s->btnKaydet->click();
        QCOMPARE(rows(), QStringList{"firma|Halıcı Şükrü|B12|gizli"});

        s->btnYeni->click();
        fill(*s, "ikinci", "Şube", "B13", "s2");
        msgs.answerYes();
        s->btnKaydet->click();
        QCOMPARE(rows().size(), 2);
    }

    // The gateway address is shown from the settings, stored with "Yes" on the save question
    // (a bare host name is reached over https) and put back by "No" and by the cancel button.
    void gatewayAddress()
    {
        sms::setting::gatewayAddress.store(QString("http://eski.example.com/gw"));
        c().exec("INSERT INTO smsayar (kadi, gonderen, compCode, sifre) VALUES ('firma', 'Halı', 'B12', 'gizli')");
        auto s = shownScreen();
        QCOMPARE(s->edAdres->text(), QString("http://eski.example.com/gw"));

        type(s->edAdres, "yeni.example.com");
        msgs.answerNo();
        s->btnKaydet->click();
        QCOMPARE(s->edAdres->text(), QString("http://eski.example.com/gw"));
        QCOMPARE(sms::setting::gatewayAddress.value(), QString("http://eski.example.com/gw"));

        type(s->edAdres, "yeni.example.com");
        s->btnIptal->click();
        QCOMPARE(s->edAdres->text(), QString("http://eski.example.com/gw"));

        type(s->edAdres, " yeni.example.com ");
        msgs.answerYes();
        s->btnKaydet->click();
        QCOMPARE(sms::setting::gatewayAddress.value(), QString("yeni.example.com"));
        QCOMPARE(sms::configuredGatewayAddress(), QUrl("https://yeni.example.com/gateway.asp"));
        QCOMPARE(rows(), QStringList{"firma|Halı|B12|gizli"});
    }

    // An empty required field refuses the save; the row stays pending for correction.
    void requiredField()
    {
        auto s = shownScreen();
        s->btnYeni->click();
        fill(*s, "firma", "Halı", "B12", "");
        msgs.answerYes();
        s->btnKaydet->click();
        QVERIFY(msgs.last().contains("sifre"));
        QCOMPARE(s->tbsmsayar->state(), db::DataSet::State::Insert);
        QVERIFY(rows().isEmpty());
        type(s->edSifre, "gizli");
        msgs.answerYes();
        s->btnKaydet->click();
        QCOMPARE(rows(), QStringList{"firma|Halı|B12|gizli"});
    }

    // "No" on the delete question keeps the row and drops the pending change; "İptal" drops a
    // change; "Yes" deletes.
    void deleteQuestionAndCancel()
    {
        c().exec("INSERT INTO smsayar (kadi, gonderen, compCode, sifre) VALUES ('firma', 'Halı', 'B12', 'gizli')");
        auto s = shownScreen();
        QCOMPARE(s->edKadi->text(), QString("firma"));

        type(s->edKadi, "degisti");
        msgs.answerNo();
        s->btnSil->click();
        QCOMPARE(msgs.lastShown().text, QString("Şu anki kaydı silmek istediğinizden emin misiniz?"));
        QCOMPARE(msgs.lastShown().title, QString("Silme Onayı"));
        QCOMPARE(s->edKadi->text(), QString("firma"));
        QVERIFY(!s->tbsmsayar->hasPendingChanges());
        QCOMPARE(rows(), QStringList{"firma|Halı|B12|gizli"});

        type(s->edGonderen, "Başka");
        s->btnIptal->click();
        QCOMPARE(s->edGonderen->text(), QString("Halı"));
        QVERIFY(!s->tbsmsayar->hasPendingChanges());

        msgs.answerYes();
        s->btnSil->click();
        QVERIFY(rows().isEmpty());
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestSmsAyari)
#include "tst_smsayari.moc"
