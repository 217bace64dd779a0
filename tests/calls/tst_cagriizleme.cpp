// The call monitoring screen on real windows over the real call logger: the waiting-only filter
// and "Tümü", a state chosen in the grid saved at once, two shown screens (and the hidden one)
// all showing a call the logger logged once, "Siparis Al" only for a call with a customer and
// "Abone Ekle" for the calling number (through doubles of the other screens' operations), the
// status bar, and the customer chosen through "Tam Adres".
#include "handoff/ordering.h"
#include "handoff/subscribercard.h"
#include "screen/grid.h"
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "calls/cagriIzleme.h"
#include "calls/calllist.h"
#include "calls/calllogger.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "screentest.h"
#include "testdb.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

class TestCagriIzleme : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    std::unique_ptr<screen::Registry> reg;
    QTemporaryDir m_dir;
    std::shared_ptr<calls::CallLogger> m_logger;
    qlonglong m_ayse = 0;
    QList<handoff::OrderCustomer> m_orders;
    QList<qlonglong> m_newCustomers;

    struct Orders : handoff::OrderTaking {
        QList<handoff::OrderCustomer>* taken;
        bool putCustomerOnCurrentOrder(const handoff::OrderCustomer&) override { return false; }
        void newOrderFor(const handoff::OrderCustomer& c) override { *taken << c; }
    };
    struct Card : handoff::SubscriberCard {
        QList<qlonglong>* numbers;
        void newSubscriberWithPhone(qlonglong telefon) override { *numbers << telefon; }
    };

    db::Connection& c() { return testsupport::database(); }

    std::unique_ptr<TfrmcagriIzleme> shownScreen()
    {
        auto s = std::make_unique<TfrmcagriIzleme>(*reg);
        s->show();
        s->activateWindow();
        if (!QTest::qWaitForWindowActive(s.get(), 2000))
            qWarning("window not active");
        return s;
    }

    // Hands a call to the logger and waits until it is logged (the screens have heard of it
    // by then: they were connected first). Returns its call-log ID.
    int logCall(const QString& number)
    {
        calls::CallerIdCall call;
        call.status = calls::readNumberField(number.toUtf8(), &call.number);
        QSignalSpy logged(m_logger.get(), &calls::CallLogger::callLogged);
        m_logger->receive(call);
        if (!logged.wait(5000))
            return 0;
        return logged.at(0).at(0).toInt();
    }

    void addCall(qlonglong aboneNo, qlonglong callerId, const QString& islem)
    {
        c().exec(QStringLiteral("INSERT INTO calling (Tarih, Saat, Islem, Aciklama, CallerID, AboneNo) "
                                "VALUES (CURDATE(), CURTIME(), ?, ?, ?, ?)"),
                 {islem, aboneNo ? QString() : QStringLiteral("Tanımsız Abone"), callerId, aboneNo});
    }

    static QStringList listed(TfrmcagriIzleme& s)
    {
        QStringList out;
        db::DataSet* d = s.tbCalling;
        d->fetchAll();
        for (int r = 0; r < d->rowCount(); ++r)
            out << d->valueAt(r, QStringLiteral("CallerID")).toString() + QLatin1Char('/') +
                       d->valueAt(r, QStringLiteral("Islem")).toString();
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        testsupport::isolateSettings();
        reg = std::make_unique<screen::Registry>(msgs);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
        m_logger = std::make_shared<calls::CallLogger>(testsupport::settings(), m_dir.filePath(QStringLiteral("calls.spool")));
        reg->provide<calls::CallLogger>(m_logger);
        testsupport::clearTables({QStringLiteral("cari"), QStringLiteral("calling")});
        c().exec(QStringLiteral("INSERT INTO mahalle (ID, ilce, mahalle) VALUES (9001, 9001, 'Yeni')"));
        c().exec(QStringLiteral("INSERT INTO ilce (ID, Sehir, ilce) VALUES (9001, 53, 'Merkez')"));
        c().exec(QStringLiteral("INSERT INTO cari (abonead, abonesoyad, telefon, mahalle, ilce, cadde, `no`, kat, daire, "
                                "cariNo, Alacak, Borc) VALUES ('Ayşe', 'Yılmaz', 4621234567, 9001, 9001, 'Deniz', '5', 2, 3, 120, 0, 0)"));
        m_ayse = c().scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toLongLong();
        c().exec(QStringLiteral("INSERT INTO cari (abonead, abonesoyad, gsm, Alacak, Borc) "
                                "VALUES ('Mehmet', 'Kara', 5329998877, 0, 0)"));
        auto orders = std::make_shared<Orders>();
        orders->taken = &m_orders;
        reg->provide<handoff::OrderTaking>(orders);
        auto card = std::make_shared<Card>();
        card->numbers = &m_newCustomers;
        reg->provide<handoff::SubscriberCard>(card);
    }

    void init()
    {
        msgs.clear();
        m_orders.clear();
        m_newCustomers.clear();
        testsupport::clearTables({QStringLiteral("calling")});
    }

    void waitingOnlyAndAll()
    {
        addCall(m_ayse, 4621234567, QStringLiteral("Beklemede"));
        addCall(m_ayse, 4621234567, QStringLiteral("Sipariş Alındı"));
        addCall(0, 2169990000, QStringLiteral("Beklemede"));
        auto s = shownScreen();
        QCOMPARE(s->windowTitle(), QStringLiteral("Çağrı İzleme"));
        QCOMPARE(listed(*s), (QStringList{"2169990000/Beklemede", "4621234567/Beklemede"}));
        QTest::mouseClick(s->btnTumu, Qt::LeftButton);
        QCOMPARE(listed(*s), (QStringList{"2169990000/Beklemede", "4621234567/Sipariş Alındı", "4621234567/Beklemede"}));
        QTest::mouseClick(s->btnBekleyenler, Qt::LeftButton);
        QCOMPARE(listed(*s), (QStringList{"2169990000/Beklemede", "4621234567/Beklemede"}));

        // A state chosen in "Yapılan İşlem" is saved at once; the call leaves the waiting list
        // when the list is read again.
        s->tbCalling->last();
        const QModelIndex cell = s->viewCagri->model()->index(1, s->viewCagri->columnOfField(QStringLiteral("Islem")));
        s->viewCagri->setCurrentIndex(cell);
        s->viewCagri->edit(cell);
        auto* combo = s->viewCagri->findChild<QComboBox*>();
        QVERIFY(combo);
        combo->setCurrentIndex(combo->findText(QStringLiteral("Sipariş Alındı")));
        emit combo->activated(combo->currentIndex());
        QCOMPARE(s->tbCalling->state(), db::DataSet::State::Browse);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM calling WHERE Islem = 'Sipariş Alındı'")).toInt(), 2);
        s->tbCalling->refresh();
        QCOMPARE(listed(*s), (QStringList{"2169990000/Beklemede"}));
        QTest::mouseClick(s->btnTumu, Qt::LeftButton);
        QCOMPARE(listed(*s).size(), 3);
        QTest::mouseClick(s->btnKapat, Qt::LeftButton);
        QVERIFY(!s->isVisible());
    }

    void twoScreensShowACallLoggedOnce()
    {
        auto* hidden = reg->createHidden<TfrmcagriIzleme>();
        auto a = shownScreen();
        auto b = shownScreen();
        QCOMPARE(a->lblCallerID->text(), QStringLiteral("CallerID Aktif değil..."));
        QCOMPARE(a->lblVT->text(), QStringLiteral("VT Bağlı.."));

        const int id = logCall(QStringLiteral("0462 123 45 67"));
        QVERIFY(id > 0);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM calling")).toInt(), 1);
        for (TfrmcagriIzleme* s : {a.get(), b.get()}) {
            QCOMPARE(listed(*s), QStringList{"4621234567/Beklemede"});
            QCOMPARE(s->tbCalling->value(QStringLiteral("ID")).toInt(), id); // the new call is the current one
            QCOMPARE(s->tbCalling->text(QStringLiteral("abonead")), QStringLiteral("Ayşe Yılmaz"));
            QCOMPARE(s->tbCalling->text(QStringLiteral("tamadres")), QStringLiteral("Yeni mah. Deniz cad. 5 Kat:2 Daire:3 Merkez"));
            QCOMPARE(s->lblSonArayan->text(), QStringLiteral("Son Arayan :0462 123 45 67"));
        }
        // The hidden instance followed the call in its status bar and reads its list only when shown.
        QCOMPARE(hidden->lblSonArayan->text(), QStringLiteral("Son Arayan :0462 123 45 67"));
        QVERIFY(!hidden->tbCalling->isOpen());
        hidden->show();
        QCOMPARE(listed(*hidden), QStringList{"4621234567/Beklemede"});
        hidden->close();

        // A second call while the operator has a change pending: the list is read once the
        // change is saved, and nothing typed is lost.
        a->tbCalling->setValue(QStringLiteral("Tarih"), QDate(2026, 1, 2));
        const int second = logCall(QStringLiteral("05329998877"));
        QCOMPARE(listed(*b), (QStringList{"5329998877/Beklemede", "4621234567/Beklemede"}));
        QCOMPARE(a->tbCalling->state(), db::DataSet::State::Edit);
        a->tbCalling->post();
        QTRY_COMPARE_WITH_TIMEOUT(a->tbCalling->rowCount(), 2, 1000);
        QCOMPARE(listed(*a), (QStringList{"5329998877/Beklemede", "4621234567/Beklemede"}));
        QCOMPARE(a->tbCalling->value(QStringLiteral("ID")).toInt(), second);
        QCOMPARE(c().scalar(QStringLiteral("SELECT Tarih FROM calling WHERE ID = ?"), {id}).toDate(), QDate(2026, 1, 2));
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM calling")).toInt(), 2);
    }

    // The operator is choosing "Yapılan İşlem" when a call is logged: the editor stays open and
    // the choice goes to the call it was opened on; the list is read after it, and only its
    // first batch.
    void openEditorSurvivesALoggedCall()
    {
        c().exec(QStringLiteral("INSERT INTO calling (Tarih, Saat, Islem, Aciklama, CallerID, AboneNo) "
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120) "
                                "SELECT CURDATE(), CURTIME(), 'Beklemede', 'Tanımsız Abone', 2160000000 + i, 0 FROM n"));
        auto s = std::make_unique<TfrmcagriIzleme>(*reg);
        s->tbCalling->setFetchBatch(20);
        s->show();
        s->tbCalling->fetchAll();
        QCOMPARE(s->tbCalling->rowCount(), 120);
        const QModelIndex cell = s->viewCagri->model()->index(1, s->viewCagri->columnOfField(QStringLiteral("Islem")));
        s->viewCagri->setCurrentIndex(cell);
        const int edited = s->tbCalling->value(QStringLiteral("ID")).toInt();
        s->viewCagri->edit(cell);
        QPointer<QComboBox> combo = s->viewCagri->findChild<QComboBox*>();
        QVERIFY(combo);

        const int id = logCall(QStringLiteral("4621234567"));
        QVERIFY(id > 0);
        QTest::qWait(50);
        QVERIFY(combo);
        QVERIFY(combo->isVisible());
        QCOMPARE(s->tbCalling->rowCount(), 120);

        combo->setCurrentIndex(combo->findText(QStringLiteral("Yanlış Çağrı")));
        emit combo->activated(combo->currentIndex());
        QCOMPARE(c().scalar(QStringLiteral("SELECT Islem FROM calling WHERE ID = ?"), {edited}).toString(),
                 QStringLiteral("Yanlış Çağrı"));
        // Read again from the top: the new call is there and current, and only the rows the
        // grid shows were read, not the 120 loaded before.
        QTRY_COMPARE_WITH_TIMEOUT(s->tbCalling->value(QStringLiteral("ID")).toInt(), id, 2000);
        QVERIFY2(s->tbCalling->rowCount() < 100, qPrintable(QString::number(s->tbCalling->rowCount())));
        QVERIFY(s->tbCalling->canFetchMore());
    }

    void orderOnlyForACallWithACustomer()
    {
        auto s = shownScreen();
        logCall(QStringLiteral("4621234567"));
        QVERIFY(s->btnSiparisAl->isEnabled());
        QTest::mouseClick(s->btnSiparisAl, Qt::LeftButton);
        QCOMPARE(m_orders.size(), 1);
        QCOMPARE(m_orders[0].musteriNo.toLongLong(), 120); // the account number orders carry
        QCOMPARE(m_orders[0].ad, QStringLiteral("Ayşe"));
        QCOMPARE(m_orders[0].telefon1.toLongLong(), 4621234567LL);
        QVERIFY(m_orders[0].telefon2.isNull());
        QCOMPARE(m_orders[0].adres, QStringLiteral("Yeni mah. Deniz cad. 5 Kat:2 Daire:3 Merkez"));

        logCall(QStringLiteral("0216 999 00 00")); // no customer has this number
        QCOMPARE(s->tbCalling->value(QStringLiteral("AboneNo")).toLongLong(), 0);
        QCOMPARE(s->tbCalling->text(QStringLiteral("Aciklama")), QStringLiteral("Tanımsız Abone"));
        QCOMPARE(s->tbCalling->text(QStringLiteral("abonead")), QStringLiteral("Tanımsız Abone"));
        QVERIFY(!s->btnSiparisAl->isEnabled());
        QTest::mouseClick(s->btnSiparisAl, Qt::LeftButton);
        QCOMPARE(m_orders.size(), 1);
        QTest::mouseClick(s->btnAboneEkle, Qt::LeftButton);
        QCOMPARE(m_newCustomers, QList<qlonglong>{2169990000});

        // Moving back to the customer's call enables it again.
        s->tbCalling->last();
        QVERIFY(s->btnAboneEkle->isEnabled());
        QVERIFY(s->btnSiparisAl->isEnabled());

        // "Tam Adres" gives the unknown caller a customer: stored at once, the note goes.
        s->tbCalling->first();
        calls::assignCustomer(*s->tbCalling, m_ayse);
        QCOMPARE(c().scalar(QStringLiteral("SELECT AboneNo FROM calling WHERE CallerID = 2169990000")).toLongLong(), m_ayse);
        QCOMPARE(s->tbCalling->text(QStringLiteral("abonead")), QStringLiteral("Ayşe Yılmaz"));
        QCOMPARE(s->tbCalling->text(QStringLiteral("Aciklama")), QString());
        QVERIFY(s->btnSiparisAl->isEnabled());

        // A withheld number gives no customer to start: "Abone Ekle" is disabled.
        logCall(QStringLiteral("P"));
        QVERIFY(s->tbCalling->value(QStringLiteral("CallerID")).isNull());
        QVERIFY(!s->btnAboneEkle->isEnabled());
        QVERIFY(!s->btnSiparisAl->isEnabled());
        s->aboneEkle();
        QCOMPARE(m_newCustomers.size(), 1);
    }

    void customerListFindsByNameAndNumber()
    {
        const auto byName = calls::customerOptions(c(), QStringLiteral("Ay"));
        QCOMPARE(byName.size(), 1);
        QCOMPARE(byName[0].text, QStringLiteral("Ayşe Yılmaz - Yeni mah. Deniz cad. 5 Kat:2 Daire:3 Merkez"));
        const auto byMobile = calls::customerOptions(c(), QStringLiteral("0532 999 88 77"));
        QCOMPARE(byMobile.size(), 1);
        QCOMPARE(byMobile[0].text, QStringLiteral("Mehmet Kara"));
        QCOMPARE(calls::customerOptions(c(), QStringLiteral("' OR 1=1 -- ")).size(), 0);
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestCagriIzleme)
#include "tst_cagriizleme.moc"
