// The hand-offs between areas as the program wires them: the subscriber query hands a chosen
// customer to the program's own order entry, and its "Mesaj Gönderme" fills the program's own
// SMS sending screen; the account query's choice reaches the stock entry screen.
#include "app/services.h"
#include "accounts/carisorgulama.h"
#include "handoff/accountpick.h"
#include "orders/siparisalma.h"
#include "sms/mesajGonderme.h"
#include "stock/stokgiris.h"
#include "subscribers/abonesorgulama.h"

#include "db/dataset.h"
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "screentest.h"
#include "testdb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using subscribers::Tfrmabonesorgulama;

// One Registry and one message sink serve every slot; initTestCase builds them, wires the hand-off
// services and inserts the customers that the later slots look up by first name.
class TestServices : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    // Created in initTestCase after isolateSettings, not at construction, so the registry starts
    // with the isolated settings.
    std::unique_ptr<screen::Registry> reg;

    db::Connection& c() { return testsupport::database(); }

    // A mouse press on the row whose first name is given.
    static void clickRow(Tfrmabonesorgulama* q, const QString& ad)
    {
        // A failed QVERIFY here returns only from this helper; the calling test goes on and fails
        // at its own checks.
        auto* grid = q->findChild<QTableView*>("viewSorgu");
        QVERIFY(q->sorgu()->locate("abonead", ad));
        // locate moves the query's current row to the match; column 1 of that row gives the cell
        // whose centre is clicked.
        const QModelIndex index = grid->model()->index(q->sorgu()->currentRow(), 1);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }

private slots:
    void initTestCase()
    {
        testsupport::isolateSettings();
        testsupport::database();
        reg = std::make_unique<screen::Registry>(msgs);
        // Errors the application raises go to the registry's handler, so the tests can see them
        // through msgs.
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
        // Registers the hand-off services that the slots later fetch with reg->service.
        shell::provideServices(*reg);
        testsupport::clearTables({"cari"});
        // The district and neighbourhood ids that Ayten's row points to; the expected address in
        // the order test is built from their names.
        const int merkez = c().scalar("SELECT ID FROM ilce WHERE Sehir = 53 AND ilce = 'Merkez'").toInt();
        const int fener = c().scalar("SELECT ID FROM mahalle WHERE mahalle = 'Fener'").toInt();
        // Ayten has every address part, Ayla only her names, and Burak only a gsm number and a
        // district. The placeholders are filled in order: merkez, fener, merkez.
        c().exec("INSERT INTO cari (abonead, abonesoyad, cariNo, telefon, gsm, ilce, mahalle, cadde, `no`, kat, daire,"
                 " tarih) VALUES ('Ayten', 'Zengin', 500, 4642001122, 5321112233, ?, ?, 'Deniz', '5', 2, 3, CURDATE()),"
                 " ('Ayla', 'Acar', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, CURDATE()),"
                 " ('Burak', 'Can', 501, NULL, 5324445566, ?, NULL, NULL, NULL, NULL, NULL, CURDATE())",
                 {merkez, fener, merkez});
    }

    void subscriberQueryToOrderEntryAndSms()
    {
        auto* order = reg->open<orders::Tfrmsiparisal>(screen::Registry::Beside);
        // Starts a new order so the header is in a state that can take the chosen customer.
        order->yeniKayit();
        QTest::keyClick(order, Qt::Key_F8); // "Müşteri Arama": the query in its choose-a-customer mode
        auto* q = reg->current<Tfrmabonesorgulama>();
        QVERIFY(q && q->isVisible());
        QCOMPARE(q->openingMode(), int(Tfrmabonesorgulama::SiparisIcin));
        // The query may be deleted when it closes, so the check after the click accepts either a
        // null pointer or a hidden window.
        QPointer<Tfrmabonesorgulama> guard = q;
        clickRow(q, "Ayten");
        QVERIFY(!guard || !guard->isVisible());
        db::DataSet* header = order->tbSiparisMaster;
        QCOMPARE(header->value("MusteriNo").toLongLong(), 500);
        QCOMPARE(header->value("musAd").toString(), QString("Ayten"));
        QCOMPARE(header->value("musSoyad").toString(), QString("Zengin"));
        // From Ayten's row: mahalle Fener, cadde Deniz, no 5, kat 2, daire 3, followed by the
        // district name Merkez.
        QCOMPARE(header->value("Adres").toString(), QString("Fener mah. Deniz cad. 5 Kat:2 Daire:3 Merkez"));
        QCOMPARE(header->value("telefon1").toLongLong(), 4642001122LL);
        header->cancel();
        order->close();

        auto* list = reg->open<Tfrmabonesorgulama>(screen::Registry::Beside, Tfrmabonesorgulama::Listele);
        list->findChild<QPushButton*>("btnMesaj")->click();
        auto* sms = reg->current<TfrmmesajGonderme>();
        QVERIFY(sms && sms->isVisible());
        // Only customers with a gsm number are listed: Burak and Ayten. Ayla has none and is left
        // out.
        QCOMPARE(sms->numbers(), (QStringList{"5324445566", "5321112233"}));
        sms->close();
        list->close();
    }

    void accountPickerOpensTheAccountQueryInItsMode()
    {
        auto* picker = reg->service<handoff::AccountPicker>();
        QVERIFY(picker);
        picker->openPicker(handoff::AccountPickMode::IssuedInvoice);
        auto* q = reg->current<accounts::Tfrmcarisorgulama>();
        QVERIFY(q && q->isVisible());
        QCOMPARE(q->openingMode(), handoff::AccountPickMode::IssuedInvoice);
        q->close();
    }

    // F2 in "Abone" of the stock entry opens the account query in mode 2; a click on a customer
    // puts it on the stock entry's line and closes the query. With no stock entry shown, nobody
    // takes the customer.
    void accountPickerToStockEntry()
    {
        auto* taker = reg->service<handoff::StockEntryCustomer>();
        QVERIFY(taker);
        handoff::AccountChoice ayla;
        ayla.aboneno = c().scalar("SELECT Aboneno FROM cari WHERE abonead = 'Ayla'").toLongLong();
        // With no stock entry screen open, no taker exists, so the customer is refused.
        QVERIFY(!taker->takeCustomer(ayla));

        auto* giris = reg->open<stock::Tfrmstok>(screen::Registry::Beside);
        auto* comboAbone = giris->findChild<QComboBox*>("comboAbone");
        comboAbone->setFocus();
        QTest::keyClick(comboAbone, Qt::Key_F2);
        auto* q = reg->current<accounts::Tfrmcarisorgulama>();
        QVERIFY(q && q->isVisible());
        QCOMPARE(q->openingMode(), handoff::AccountPickMode::StockEntry);
        QPointer<accounts::Tfrmcarisorgulama> guard = q;
        QVERIFY(q->cariListesi()->locate("Aboneno", ayla.aboneno));
        auto* grid = q->findChild<QTableView*>("viewCari");
        const QModelIndex cell = grid->model()->index(q->cariListesi()->currentRow(), 1);
        // The same press as clickRow, but on the account query's grid.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        QVERIFY(!guard || !guard->isVisible());
        QCOMPARE(giris->satirlar()->value("AboneNo").toLongLong(), ayla.aboneno);
        // Taking the customer also leaves the stock entry with a movement number.
        QVERIFY(!giris->hareketNo().isEmpty());
        giris->satirlar()->cancel();
        giris->close();
        // Once the stock entry is closed, the taker refuses again.
        QVERIFY(!taker->takeCustomer(ayla));
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestServices)
#include "tst_services.moc"
