// The subscriber query on a real window: the search with its clear message for a telephone that
// is not a number, what a click on a row does in each opening mode (an order screen double takes
// the customer in mode 1, the card shows it in mode 2, nothing happens in mode 0), and "Mesaj
// Gönderme" filling an SMS screen double with the mobile numbers found.
#include "subscribers/abonesorgulama.h"
#include "subscribers/cari.h"
#include "handoff/ordering.h"
#include "handoff/sms.h"

#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "db/dataset.h"
#include "screentest.h"
#include "testdb.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace subscribers;

// Stands in for the order entry screen: takes the chosen customer.
class OrderScreenDouble : public screen::Screen {
public:
    using Screen::Screen;
    QList<handoff::OrderCustomer> choices;
};

// Stands in for the SMS sending screen: collects its recipient list.
class SmsScreenDouble : public screen::Screen {
public:
    using Screen::Screen;
    QList<qlonglong> numbers;
};

// The hand-offs as the shell provides them, over the doubles.
class OrdersDouble : public handoff::OrderTaking {
public:
    explicit OrdersDouble(screen::Registry& r) : reg(r) {}
    bool putCustomerOnCurrentOrder(const handoff::OrderCustomer& c) override
    {
        auto* s = reg.current<OrderScreenDouble>();
        if (s)
            s->choices << c;
        return s;
    }
    void newOrderFor(const handoff::OrderCustomer&) override {}
    screen::Registry& reg;
};

class SmsDouble : public handoff::SmsSending {
public:
    explicit SmsDouble(screen::Registry& r) : reg(r) {}
    void openWithNumbers(const QList<qlonglong>& numbers) override
    {
        reg.open<SmsScreenDouble>(screen::Registry::Beside)->numbers = numbers;
    }
    screen::Registry& reg;
};

class TestAboneSorgulama : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    std::unique_ptr<screen::Registry> reg;

    db::Connection& c() { return testsupport::database(); }

    Tfrmabonesorgulama* openQuery(int mode)
    {
        auto* q = reg->open<Tfrmabonesorgulama>(screen::Registry::Beside, mode);
        if (!QTest::qWaitForWindowExposed(q))
            qWarning("query not shown");
        return q;
    }

    // A mouse press on the row whose first name is given.
    static void clickRow(Tfrmabonesorgulama* q, const QString& ad)
    {
        auto* grid = q->findChild<QTableView*>("viewSorgu");
        QVERIFY(q->sorgu()->locate("abonead", ad));
        const QModelIndex index = grid->model()->index(q->sorgu()->currentRow(), 1);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }

private slots:
    void initTestCase()
    {
        testsupport::database();
        reg = std::make_unique<screen::Registry>(msgs);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
        reg->provide<handoff::OrderTaking>(std::make_shared<OrdersDouble>(*reg));
        reg->provide<handoff::SmsSending>(std::make_shared<SmsDouble>(*reg));
    }

    void init()
    {
        msgs.clear();
        testsupport::clearTables({"cari"});
        const int merkez = c().scalar("SELECT ID FROM ilce WHERE Sehir = 53 AND ilce = 'Merkez'").toInt();
        const int fener = c().scalar("SELECT ID FROM mahalle WHERE mahalle = 'Fener'").toInt();
        c().exec("INSERT INTO cari (abonead, abonesoyad, cariNo, telefon, gsm, ilce, mahalle, cadde, `no`, kat, daire,"
                 " tarih) VALUES ('Ayten', 'Zengin', 500, 4642001122, 5321112233, ?, ?, 'Deniz', '5', 2, 3, CURDATE()),"
                 " ('Ayla', 'Acar', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, CURDATE()),"
                 " ('Burak', 'Can', 501, NULL, 5324445566, ?, NULL, NULL, NULL, NULL, NULL, CURDATE())",
                 {merkez, fener, merkez});
    }

    void searchFields()
    {
        auto* q = openQuery(Tfrmabonesorgulama::Listele);
        QCOMPARE(q->sorgu()->rowCount(), 3); // also the customer without district and neighbourhood
        q->findChild<QLineEdit*>("edAd")->setText("Ay");
        QCOMPARE(q->sorgu()->rowCount(), 2);
        q->findChild<QLineEdit*>("edAd")->clear();
        // "Telefon" takes effect at the next search; a text that is not a number gets a message.
        q->findChild<QLineEdit*>("edTelefon")->setText("0464 200 11 2x");
        QCOMPARE(q->sorgu()->rowCount(), 3);
        q->findChild<QPushButton*>("btnAra")->click();
        QCOMPARE(msgs.texts(), QStringList{"Telefon alanına yalnızca rakam giriniz."});
        q->findChild<QLineEdit*>("edTelefon")->setText("04642001122");
        q->findChild<QPushButton*>("btnAra")->click();
        QCOMPARE(q->sorgu()->rowCount(), 1);
        QCOMPARE(q->sorgu()->value("tamAdres").toString(), QString("Fener mah. Deniz cad. 5 Kat:2 Daire:3 Merkez"));
        q->close();
    }

    void modeOneFillsTheOrder()
    {
        auto* order = reg->open<OrderScreenDouble>(screen::Registry::Beside);
        QPointer<Tfrmabonesorgulama> q = openQuery(Tfrmabonesorgulama::SiparisIcin);
        clickRow(q, "Ayten");
        QCOMPARE(order->choices.size(), 1);
        const handoff::OrderCustomer& c = order->choices.first();
        QCOMPARE(c.musteriNo.toLongLong(), 500);
        QCOMPARE(c.ad, QString("Ayten"));
        QCOMPARE(c.soyad, QString("Zengin"));
        QCOMPARE(c.adres, QString("Fener mah. Deniz cad. 5 Kat:2 Daire:3 Merkez"));
        // The first two numbers given become the header's telephones.
        QCOMPARE(c.telefon1.toLongLong(), 4642001122LL);
        QCOMPARE(c.telefon2.toLongLong(), 5321112233LL);
        QVERIFY(!q || !q->isVisible()); // closed itself
        order->close();
    }

    void modeTwoPointsTheCard()
    {
        auto* card = reg->createHidden<Tfrmcari>();
        QPointer<Tfrmabonesorgulama> q = openQuery(Tfrmabonesorgulama::KartaGoster);
        clickRow(q, "Ayla"); // no account number: found by the customer's key all the same
        QVERIFY(!q || !q->isVisible());
        QVERIFY(card->isVisible());
        card->cari()->fetchAll();
        QCOMPARE(card->cari()->rowCount(), 1);
        QCOMPARE(card->cari()->value("abonead").toString(), QString("Ayla"));
        QCOMPARE(card->focusWidget(), card->findChild<QLineEdit*>("edCariNo"));
        card->close();
    }

    void modeZeroDoesNothing()
    {
        auto* q = openQuery(Tfrmabonesorgulama::Listele);
        auto* order = reg->open<OrderScreenDouble>(screen::Registry::Beside);
        clickRow(q, "Ayten");
        QVERIFY(q->isVisible());
        QVERIFY(order->choices.isEmpty());
        order->close();
        q->close();
    }

    void messagesToTheMobileNumbers()
    {
        auto* q = openQuery(Tfrmabonesorgulama::Listele);
        q->findChild<QPushButton*>("btnMesaj")->click();
        auto* sms = reg->current<SmsScreenDouble>();
        QVERIFY(sms && sms->isVisible());
        // Three customers, one without a mobile number: two numbers, in the order listed.
        QCOMPARE(sms->numbers, (QList<qlonglong>{5324445566LL, 5321112233LL}));
        sms->close();

        q->findChild<QLineEdit*>("edAd")->setText("Yok");
        q->findChild<QPushButton*>("btnMesaj")->click();
        QCOMPARE(msgs.last(), QString("Gönderilecek Numara Yok"));
        QCOMPARE(reg->current<SmsScreenDouble>(), sms);

        // A large selection says how many numbers it will add, and asks first.
        c().exec("INSERT INTO cari (abonead, abonesoyad, C_Grup, gsm, tarih)"
                 " SELECT CONCAT('Toplu', seq), 'X', 'SAHIS', 5400000000 + seq, CURDATE() FROM seq_1_to_101");
        q->findChild<QLineEdit*>("edAd")->setText("Toplu");
        msgs.answerNo();
        q->findChild<QPushButton*>("btnMesaj")->click();
        QCOMPARE(msgs.last(), QString("Mesaj listesine 101 numara eklenecek. Devam edilsin mi?"));
        QCOMPARE(reg->current<SmsScreenDouble>(), sms); // nothing opened
        msgs.answerYes();
        q->findChild<QPushButton*>("btnMesaj")->click();
        QCOMPARE(reg->current<SmsScreenDouble>()->numbers.size(), 101);
        reg->current<SmsScreenDouble>()->close();
        c().exec("DELETE FROM cari WHERE abonead LIKE 'Toplu%'");
        q->close();
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestAboneSorgulama)
#include "tst_abonesorgulama.moc"
