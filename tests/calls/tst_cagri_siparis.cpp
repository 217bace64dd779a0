// The call monitoring as the program wires it: the hidden instance made at start-up follows the
// call logger, and "Siparis Al" on a call opens a new order entry screen beside the main window
// with a new order already carrying the call's customer; "Abone Ekle" opens a new subscriber
// card with a new customer for the calling number.
#include "app/ana.h"
#include "app/commands.h"
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "calls/cagriIzleme.h"
#include "calls/calllogger.h"
#include "db/dataset.h"
#include "orders/siparisalma.h"
#include "screentest.h"
#include "subscribers/cari.h"
#include "testdb.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

class TestCagriSiparis : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::isolateSettings(); }

    void orderForTheCallersCustomer()
    {
        QTemporaryDir dir;
        screen::ScriptedMessages m;
        screen::Registry registry(m);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&registry.errors());
        db::Connection& c = testsupport::database();
        testsupport::clearTables({QStringLiteral("cari"), QStringLiteral("calling")});
        c.exec(QStringLiteral("INSERT INTO cari (abonead, abonesoyad, gsm, cariNo, Alacak, Borc) "
                              "VALUES ('Ayşe', 'Yılmaz', 5321112233, 77, 0, 0)"));

        auto logger = std::make_shared<calls::CallLogger>(testsupport::settings(), dir.filePath(QStringLiteral("spool")));
        registry.provide<calls::CallLogger>(logger);
        QSignalSpy logged(logger.get(), &calls::CallLogger::callLogged);
        Tfrmana w(registry, c);
        registry.setMainWindow(&w);
        shell::createHiddenScreens(registry);
        TfrmcagriIzleme* hidden = registry.current<TfrmcagriIzleme>();
        QVERIFY(hidden && !hidden->isVisible());

        calls::CallerIdCall call;
        call.number = QStringLiteral("0532 111 22 33");
        call.status = calls::NumberStatus::Present;
        logger->receive(call);
        QVERIFY(logged.wait(5000));
        QCOMPARE(hidden->lblSonArayan->text(), QStringLiteral("Son Arayan :0532 111 22 33"));

        hidden->show();
        QVERIFY(hidden->btnSiparisAl->isEnabled());
        orders::Tfrmsiparisal* before = registry.current<orders::Tfrmsiparisal>();
        QTest::mouseClick(hidden->btnSiparisAl, Qt::LeftButton);
        orders::Tfrmsiparisal* order = registry.current<orders::Tfrmsiparisal>();
        QVERIFY(order && order != before);
        QVERIFY(order->isVisible());
        db::DataSet* h = order->tbSiparisMaster;
        QCOMPARE(h->state(), db::DataSet::State::Insert);
        QCOMPARE(h->value(QStringLiteral("MusteriNo")).toLongLong(), 77);
        QCOMPARE(h->text(QStringLiteral("musAd")), QStringLiteral("Ayşe"));
        QCOMPARE(h->text(QStringLiteral("musSoyad")), QStringLiteral("Yılmaz"));
        QCOMPARE(h->value(QStringLiteral("telefon1")).toLongLong(), 5321112233);
        QCOMPARE(m.count(), 0);
        h->cancel();
        order->close();

        // A call from an unknown number: "Abone Ekle" starts a new customer with that number
        // on a new subscriber card.
        call.number = QStringLiteral("0216 999 00 00");
        logger->receive(call);
        QTRY_COMPARE_WITH_TIMEOUT(logged.count(), 2, 5000);
        QVERIFY(!hidden->btnSiparisAl->isEnabled());
        QTest::mouseClick(hidden->btnAboneEkle, Qt::LeftButton);
        subscribers::Tfrmcari* card = registry.current<subscribers::Tfrmcari>();
        QVERIFY(card && card->isVisible());
        QCOMPARE(card->cari()->state(), db::DataSet::State::Insert);
        QCOMPARE(card->cari()->value(QStringLiteral("telefon")).toLongLong(), 2169990000);
        QCOMPARE(m.count(), 0);
        card->cari()->cancel();
        card->close();
        hidden->close();
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestCagriSiparis)
#include "tst_cagri_siparis.moc"
