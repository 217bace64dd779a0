// The sending screen on a real window, against a real HTTP server on this machine: the entry
// with Enter and "Ekle-->", the duplicate rule, removing, the list handed in by the subscriber
// query, the boxes for the gateway's answers, and the screen waiting for a slow gateway.
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "sms/smssettings.h"
#include "gatewayserver.h"
#include "screentest.h"
#include "sms/gatewayclient.h"
#include "sms/mesajGonderme.h"
#include "testdb.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QUrlQuery>

class TestMesajGonderme : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    std::unique_ptr<screen::Registry> reg;
    GatewayServer server;

    std::unique_ptr<TfrmmesajGonderme> shownScreen()
    {
        auto s = std::make_unique<TfrmmesajGonderme>(*reg);
        s->show();
        s->activateWindow();
        if (!QTest::qWaitForWindowActive(s.get(), 2000))
            qWarning("window not active");
        return s;
    }

    static void typeNumber(QLineEdit* e, const char* digits)
    {
        e->setFocus();
        e->clear();
        QTest::keyClicks(e, digits);
    }

    // The decoded query of the last request the gateway received.
    QUrlQuery lastQuery() const
    {
        const QByteArray target = server.requests().last().target;
        return QUrlQuery(QString::fromLatin1(target.mid(target.indexOf('?') + 1)));
    }

private slots:
    void initTestCase()
    {
        testsupport::isolateSettings();
        sms::setting::gatewayAddress.store(server.url().toString());
        testsupport::database().exec("INSERT INTO smsayar (kadi, gonderen, compCode, sifre) VALUES"
                                     " ('birinci', 'Halı', 'K1', 'ş&1'), ('ikinci', 'Halı', 'K2', 's2')");
        reg = std::make_unique<screen::Registry>(msgs);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
    }

    void init()
    {
        msgs.clear();
        server.clear();
        server.answer(200, "3152005");
        sms::setting::timeoutSeconds.store(5);
    }

    void entryAndList()
    {
        auto s = shownScreen();
        QCOMPARE(QApplication::focusWidget(), s->edTelefon);
        QCOMPARE(s->memoMesaj->toPlainText(), QString("mesaj"));

        typeNumber(s->edTelefon, "5321234567");
        QTest::keyClick(s->edTelefon, Qt::Key_Return); // Enter adds, as "Ekle-->" does
        QCOMPARE(s->numbers(), QStringList{"5321234567"});
        QCOMPARE(s->edTelefon->text(), QString(" ")); // the empty mask
        QCOMPARE(QApplication::focusWidget(), s->edTelefon);

        typeNumber(s->edTelefon, "5321234567");
        s->btnEkle->click();
        QCOMPARE(msgs.last(), QString("Zaten var"));
        QVERIFY(msgs.lastShown().plain);
        QCOMPARE(s->numbers().size(), 1);
        QCOMPARE(s->edTelefon->text(), QString("532 1234567")); // the field keeps its text

        typeNumber(s->edTelefon, "5337654321");
        s->btnEkle->click();
        typeNumber(s->edTelefon, "5441112233");
        QTest::keyClick(s->edTelefon, Qt::Key_Return);
        QCOMPARE(s->numbers(), (QStringList{"5321234567", "5337654321", "5441112233"}));

        // Enter on the empty field adds nothing and says nothing.
        msgs.clear();
        QTest::keyClick(s->edTelefon, Qt::Key_Return);
        QCOMPARE(s->numbers().size(), 3);
        QCOMPARE(msgs.count(), 0);

        // "<--Çıkar" removes the selected number, and nothing when none is selected.
        s->lbNumaralar->setCurrentRow(1);
        s->btnCikar->click();
        QCOMPARE(s->numbers(), (QStringList{"5321234567", "5441112233"}));
        s->lbNumaralar->clearSelection();
        s->btnCikar->click();
        QCOMPARE(s->numbers().size(), 2);

        // Sending joins the numbers in order and sends the word "mesaj" as it stands.
        s->btnGonder->click();
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(lastQuery().queryItemValue("numbers", QUrl::FullyDecoded), QString("5321234567,5441112233"));
        QCOMPARE(lastQuery().queryItemValue("message", QUrl::FullyDecoded), QString("mesaj"));
    }

    // The subscriber query hands in its numbers; they are not compared with each other, but the
    // entry still refuses one that is listed.
    void filledBySubscriberQuery()
    {
        auto* s = reg->open<TfrmmesajGonderme>(screen::Registry::Beside);
        QCOMPARE(reg->current<TfrmmesajGonderme>(), s);
        s->appendNumber("5321234567");
        s->appendNumber("5321234567");
        s->appendNumber("5059998877");
        QCOMPARE(s->numbers(), (QStringList{"5321234567", "5321234567", "5059998877"}));
        typeNumber(s->edTelefon, "5059998877");
        QTest::keyClick(s->edTelefon, Qt::Key_Return);
        QCOMPARE(msgs.last(), QString("Zaten var"));
        s->setNumbers({"5051112233"});
        QCOMPARE(s->numbers(), QStringList{"5051112233"});
        s->close();
    }

    void answers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("error");
        QTest::newRow("01") << 200 << QByteArray("01")
                            << "Mesaj İletilemedi !\n\rkullanıcı adı – şifre – bayi kodunu kontrol ediniz." << "Hata" << true;
        QTest::newRow("05") << 200 << QByteArray("05") << "Mesaj İletilemedi !\n\rHatalı parametre girişi" << "Hata" << true;
        QTest::newRow("delivered") << 200 << QByteArray("3152006") << "Mesajınız İletilmiştir !" << "Bilgi" << false;
        QTest::newRow("smaller") << 200 << QByteArray("3152004") << QString() << QString() << false;
        QTest::newRow("gateway error page") << 500 << QByteArray("Internal Server Error")
                                            << "Servis sağlayıcıya bağlanılamadı.\n\rİnternet bağlantınızı kontrol ediniz.\n\r"
                                               "Antivirüs programı kullanıyorsanız programın internete erişimine izin verin."
                                            << "Hata" << true;
    }

    // One request per "Gönder" or "Kişileri Yükle", with the first account row, the message's
    // lines joined with CR LF; the answer's box; the list and the message stay.
    void answers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(bool, error);
        server.answer(status, body);
        auto s = shownScreen();
        s->setNumbers({"5321234567", "5337654321"});
        s->memoMesaj->setPlainText("Halılarınız hazır & teslim\nçarşamba");

        for (QPushButton* b : {s->btnGonder, s->btnKisileriYukle}) {
            msgs.clear();
            const int before = int(server.requests().size());
            b->click();
            QCOMPARE(server.requests().size(), before + 1);
            if (text.isEmpty()) {
                QCOMPARE(msgs.count(), 0);
            } else {
                QCOMPARE(msgs.count(), 1);
                QCOMPARE(msgs.last(), text);
                QCOMPARE(msgs.lastShown().title, title);
                QCOMPARE(msgs.lastShown().kind, error ? screen::MessageKind::Error : screen::MessageKind::Information);
            }
        }
        const QUrlQuery q = lastQuery();
        QCOMPARE(q.queryItemValue("username", QUrl::FullyDecoded), QString("birinci"));
        QCOMPARE(q.queryItemValue("password", QUrl::FullyDecoded), QString("ş&1"));
        QCOMPARE(q.queryItemValue("company", QUrl::FullyDecoded), QString("K1"));
        QCOMPARE(q.queryItemValue("message", QUrl::FullyDecoded), QString("Halılarınız hazır & teslim\r\nçarşamba"));
        QCOMPARE(s->numbers(), (QStringList{"5321234567", "5337654321"}));
        QCOMPARE(s->memoMesaj->toPlainText(), QString("Halılarınız hazır & teslim\nçarşamba"));
    }

    void checksBeforeSending()
    {
        auto s = shownScreen();
        s->memoMesaj->clear();
        s->appendNumber("5321234567");
        s->btnGonder->click();
        QCOMPARE(msgs.last(), QString("Mesajınız Boş.  "));
        QCOMPARE(msgs.lastShown().title, QString("Bilgi"));
        QCOMPARE(msgs.lastShown().kind, screen::MessageKind::Error);

        s->memoMesaj->setPlainText("mesaj");
        s->setNumbers({});
        s->btnKisileriYukle->click();
        QCOMPARE(msgs.last(), QString("Numara listesinde mesajın gönderileceği en az 1 numara olmalıdır."));
        QVERIFY(server.requests().isEmpty());
    }

    // While the gateway is silent the screen takes no input and cannot be closed, a busy bar
    // shows, and the program's timers go on; after the timeout the failure box.
    void waitsForSlowGateway()
    {
        server.neverAnswer();
        sms::setting::timeoutSeconds.store(0.5);
        auto s = shownScreen();
        s->appendNumber("5321234567");

        bool busyShown = false, inputBlocked = false, closeRefused = false;
        QTimer::singleShot(100, [&] {
            busyShown = s->isSending() && s->busyBar->isVisible();
            inputBlocked = !s->btnGonder->isEnabled() && !s->edTelefon->isEnabled();
            closeRefused = !s->close();
        });
        s->btnGonder->click();
        QVERIFY(busyShown);
        QVERIFY(inputBlocked);
        QVERIFY(closeRefused);
        QVERIFY(s->isVisible());
        QVERIFY(msgs.last().startsWith("Servis sağlayıcıya bağlanılamadı.\n\r"));
        QCOMPARE(msgs.lastShown().title, QString("Hata"));
        QVERIFY(!s->busyBar->isVisible());
        QVERIFY(s->btnGonder->isEnabled());
        QCOMPARE(server.requests().size(), 1);
        QVERIFY(s->close());
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestMesajGonderme)
#include "tst_mesajgonderme.moc"
