// The invoice screens as the program wires them: "Yeni Ürün Ekle" opens the program's own
// product picker, and a click on a product puts it on the line of the invoice screen of the
// picker's kind (mode 2 the received invoices, otherwise the issued ones); the customer takers
// fill the header of the current invoice screen of their kind.
#include "accounts/carisorgulama.h"
#include "app/services.h"
#include "invoices/Faturagirisi.h"
#include "invoices/faturacikis.h"
#include "products/urunsorgulama.h"

#include "db/dataset.h"
#include "handoff/accountpick.h"
#include "screen/grid.h"
#include "screen/navigator.h"
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "screentest.h"
#include "testdb.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

class TestInvoiceWiring : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    std::unique_ptr<screen::Registry> reg;

    static db::Connection& c() { return testsupport::database(); }

    // A mouse press on the picker's row of the product code.
    static void clickProduct(products::Tfrmurunsorgulama* q, const QString& code)
    {
        auto* grid = q->findChild<QTableView*>("viewUrun");
        QVERIFY(q->urunListesi()->locate("Urun_Kod", code));
        const QModelIndex index = grid->model()->index(q->urunListesi()->currentRow(), 2);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }

    template <class T> void pickOnto(handoff::InvoiceKind kind, int pickerMode)
    {
        auto* s = reg->open<T>(screen::Registry::Beside);
        s->navFatura->button(screen::Navigator::Insert)->click();
        s->edFaturano->setText("42");
        s->btnYeniUrunEkle->click();
        auto* picker = reg->current<products::Tfrmurunsorgulama>();
        QVERIFY(picker && picker->isVisible());
        QCOMPARE(picker->openingMode(), pickerMode);
        clickProduct(picker, "Mer-Yün-Klas");
        db::DataSet* line = s->tbFaturaDetay;
        QCOMPARE(line->state(), db::DataSet::State::Insert);
        QCOMPARE(line->text("Urunkodu"), QString("Mer-Yün-Klas"));
        QCOMPARE(line->text("Mal_Cins"), QString("Yün Halı"));
        QCOMPARE(line->value("Fiyat").toDouble(), 12.5);
        QCOMPARE(s->kdvOrani(), std::optional<qlonglong>(18));
        QVERIFY(picker->isVisible()); // the picker stays open

        // The account query's taker of this kind fills the header.
        handoff::AccountChoice customer;
        customer.aboneno = 5;
        customer.faturaAdresi = "Adres";
        customer.fvd = "Rize";
        customer.fvno = 99;
        bool taken = kind == handoff::InvoiceKind::Incoming
                         ? reg->service<handoff::IncomingInvoiceCustomer>()->takeCustomer(customer)
                         : reg->service<handoff::IssuedInvoiceCustomer>()->takeCustomer(customer);
        QVERIFY(taken);
        QCOMPARE(s->tbFaturaMaster->value("Aboneno").toLongLong(), 5);
        s->tbFaturaDetay->cancel();
        s->tbFaturaMaster->cancel();
        picker->close();
        s->close();
        // No invoice screen shown: nobody takes the customer.
        QVERIFY(!(kind == handoff::InvoiceKind::Incoming
                      ? reg->service<handoff::IncomingInvoiceCustomer>()->takeCustomer(customer)
                      : reg->service<handoff::IssuedInvoiceCustomer>()->takeCustomer(customer)));
    }

private slots:
    void initTestCase()
    {
        testsupport::isolateSettings();
        reg = std::make_unique<screen::Registry>(msgs);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
        shell::provideServices(*reg);
        testsupport::clearTables({"urun_tanimla", "urun_grup", "marka"});
        c().exec("INSERT INTO urun_grup (Grup_Kod, Grup_Ad) VALUES ('Yün', 'Yün Halı')");
        c().exec("INSERT INTO marka (Marka_Kod, Marka_Ad) VALUES ('Mer', 'Merinos')");
        c().exec("INSERT INTO urun_tanimla (Urun_Kod, Urun_Cinsi, Urun_Ad, Birim, Net_Fiyat, KDV_Oran, Marka, Fatura_Fiyati,"
                 " Fatura_Alis) VALUES ('Mer-Yün-Klas', 'Yün', 'Klasik', 'm2', 30, 18, 'Mer', 12.5, 12.5)");
    }

    // "Firma Ara" and "Cari Arama" open the program's account query in modes 6 and 7; a click
    // on a customer fills the invoice's header, except that mode 7 refuses a customer without a
    // tax office.
    void customersFromTheAccountQuery()
    {
        testsupport::clearTables({"cari"});
        c().exec("INSERT INTO cari (Aboneno, abonead, abonesoyad, Fatura_Adresi, fvd, fvno, tarih) VALUES"
                 " (31, 'Tedarikçi', 'Bir', 'Sanayi Sitesi 4', 'Rize', 111, CURDATE()),"
                 " (32, 'Vergisiz', 'İki', 'Çarşı 1', NULL, 222, CURDATE())");
        auto click = [](accounts::Tfrmcarisorgulama* q, qlonglong aboneno) {
            auto* grid = q->findChild<QTableView*>("viewCari");
            QVERIFY(q->cariListesi()->locate("Aboneno", aboneno));
            const QModelIndex index = grid->model()->index(q->cariListesi()->currentRow(), 1);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        };

        auto* in = reg->open<invoices::Tfrmfaturagirisi>(screen::Registry::Beside);
        in->navFatura->button(screen::Navigator::Insert)->click();
        in->btnCariAra->click();
        auto* q = reg->current<accounts::Tfrmcarisorgulama>();
        QVERIFY(q && q->isVisible());
        QCOMPARE(q->openingMode(), int(handoff::AccountPickMode::IncomingInvoice));
        QPointer<accounts::Tfrmcarisorgulama> guard = q;
        click(q, 31);
        QVERIFY(!guard || !guard->isVisible());
        QCOMPARE(in->tbFaturaMaster->value("Aboneno").toLongLong(), 31);
        QCOMPARE(in->tbFaturaMaster->text("FaturaAdresi"), QString("Sanayi Sitesi 4"));
        QCOMPARE(in->tbFaturaMaster->text("VergiDairesi"), QString("Rize"));
        QCOMPARE(in->tbFaturaMaster->value("VergiNo").toLongLong(), 111);
        in->tbFaturaMaster->cancel();
        in->close();

        auto* out = reg->open<invoices::TfrmkesilenFaturalar>(screen::Registry::Beside);
        out->navFatura->button(screen::Navigator::Insert)->click();
        out->btnCariAra->click();
        q = reg->current<accounts::Tfrmcarisorgulama>();
        QCOMPARE(q->openingMode(), int(handoff::AccountPickMode::IssuedInvoice));
        msgs.clear();
        click(q, 32);
        QCOMPARE(msgs.texts(), QStringList{"Abonenin Vergi Dairesi Girilmemiş.Abone Bilgilerini kontrol ediniz"});
        QVERIFY(q->isVisible());
        QVERIFY(out->tbFaturaMaster->value("Aboneno").isNull());
        click(q, 31);
        QCOMPARE(out->tbFaturaMaster->value("Aboneno").toLongLong(), 31);
        out->tbFaturaMaster->cancel();
        out->close();
    }

    // The invoice screens are opened modally; the picker they open takes the clicks all the same.
    void pickerOfAModalInvoiceScreen()
    {
        // As in the program: every screen is a window of the main window.
        QWidget main;
        main.show();
        reg->setMainWindow(&main);
        bool filled = false;
        QTimer::singleShot(0, this, [&] {
            auto* s = reg->current<invoices::Tfrmfaturagirisi>();
            s->navFatura->button(screen::Navigator::Insert)->click();
            s->edFaturano->setText("43");
            s->btnYeniUrunEkle->click();
            auto* picker = reg->current<products::Tfrmurunsorgulama>();
            picker->activateWindow();
            QTest::qWaitForWindowActive(picker, 2000);
            clickProduct(picker, "Mer-Yün-Klas");
            filled = s->tbFaturaDetay->text("Urunkodu") == "Mer-Yün-Klas";
            picker->close();
            s->tbFaturaDetay->cancel();
            s->tbFaturaMaster->cancel();
            s->close();
        });
        reg->open<invoices::Tfrmfaturagirisi>(screen::Registry::Modal);
        reg->setMainWindow(nullptr);
        QVERIFY(filled);
    }

    void receivedInvoice() { pickOnto<invoices::Tfrmfaturagirisi>(handoff::InvoiceKind::Incoming, 2); }
    void issuedInvoice() { pickOnto<invoices::TfrmkesilenFaturalar>(handoff::InvoiceKind::Issued, 0); }
};

TERAVEL_SCREEN_TEST_MAIN(TestInvoiceWiring)
#include "tst_invoicewiring.moc"
