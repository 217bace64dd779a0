// The account query over a real database: customers stored as the card stores them, their
// balances from real movements, the criteria and their totals over the whole selection, the
// printed list, and the selection modes handing a customer to the invoice, stock and cheque
// screens (doubles on the registry).
#include "accounts/carisorgulama.h"
#include "db/dataset.h"
#include "screen/grid.h"
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "fixture.h"
#include "screentest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

using accounts::Tfrmcarisorgulama;
using namespace fixture;
namespace Mode = handoff::AccountPickMode;

// A screen that takes a customer from the picker; `accept` says whether it has a screen to take it.
template <class I> class Taker : public I {
public:
    QList<handoff::AccountChoice> taken;
    bool accept = true;
    bool takeCustomer(const handoff::AccountChoice& c) override
    {
        taken << c;
        return accept;
    }
};

class TestCariSorgulama : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    screen::RecordingReportOutput reports;
    std::unique_ptr<screen::Registry> reg;
    std::shared_ptr<Taker<handoff::IncomingInvoiceCustomer>> incoming;
    std::shared_ptr<Taker<handoff::IssuedInvoiceCustomer>> issued;
    std::shared_ptr<Taker<handoff::StockEntryCustomer>> stock;
    std::shared_ptr<Taker<handoff::OutgoingChequeCustomer>> cheque;
    qlonglong ayse = 0, ali = 0, deniz = 0, vergisiz = 0;

    std::unique_ptr<Tfrmcarisorgulama> shown(int mode = 0)
    {
        auto s = std::make_unique<Tfrmcarisorgulama>(*reg);
        s->setOpeningMode(mode);
        s->show();
        s->activateWindow();
        if (!QTest::qWaitForWindowActive(s.get(), 2000))
            qWarning("window not active");
        return s;
    }
    template <class W> static W* child(QWidget* s, const char* name)
    {
        auto* w = s->findChild<W*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    static QList<qlonglong> listed(Tfrmcarisorgulama* s)
    {
        db::DataSet* ds = s->cariListesi();
        ds->fetchAll();
        QList<qlonglong> l;
        for (int i = 0; i < ds->rowCount(); ++i)
            l << ds->valueAt(i, "Aboneno").toLongLong();
        return l;
    }
    static QStringList totals(QWidget* s)
    {
        return {child<QLineEdit>(s, "edToplamAlacak")->text(), child<QLineEdit>(s, "edToplamBorc")->text(),
                child<QLineEdit>(s, "edToplamBakiye")->text()};
    }
    // A click on the row of a customer.
    static void clickOn(Tfrmcarisorgulama* s, qlonglong aboneno)
    {
        db::DataSet* ds = s->cariListesi();
        QVERIFY(ds->locate("Aboneno", aboneno));
        auto* grid = child<screen::Grid>(s, "viewCari");
        const QRect cell = grid->visualRect(grid->model()->index(ds->currentRow(), 1));
        QVERIFY(cell.isValid());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }

private slots:
    void initTestCase()
    {
        reg = std::make_unique<screen::Registry>(msgs);
        reg->setReports(reports);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
        incoming = std::make_shared<Taker<handoff::IncomingInvoiceCustomer>>();
        issued = std::make_shared<Taker<handoff::IssuedInvoiceCustomer>>();
        stock = std::make_shared<Taker<handoff::StockEntryCustomer>>();
        cheque = std::make_shared<Taker<handoff::OutgoingChequeCustomer>>();
        reg->provide<handoff::IncomingInvoiceCustomer>(incoming);
        reg->provide<handoff::IssuedInvoiceCustomer>(issued);
        reg->provide<handoff::StockEntryCustomer>(stock);
        reg->provide<handoff::OutgoingChequeCustomer>(cheque);

        c().exec("INSERT INTO firma (Firma_Ad) VALUES ('Parlak Halı Yıkama')");
        // Ayşe owes 60 (debit 100, credit 40); Ali is 150 in credit; Deniz Ltd owes 10.
        ayse = customer({"Ayşe", "Yılmaz", 11});
        ali = customer({"Ali", "Öztürk", 12});
        deniz = customer({"", "", 13, "FIRMA", "Deniz Ltd", 4455667788LL, "Rize", "Cumhuriyet Cad. 5 Rize"});
        vergisiz = customer({"Işık", "O'Neil", 14, "SAHIS", "", 123, "", ""});
        movement(11, 0, 100, QDate(2026, 3, 2));
        movement(11, 1, 40, QDate(2026, 3, 5));
        movement(12, 0, 100, QDate(2026, 3, 2));
        movement(12, 1, 250, QDate(2026, 3, 3));
        movement(13, 0, 10, QDate(2026, 3, 4));
    }

    void init()
    {
        msgs.clear();
        reports.clear();
        for (auto* t : {&incoming->taken, &issued->taken, &stock->taken, &cheque->taken})
            t->clear();
        incoming->accept = issued->accept = stock->accept = cheque->accept = true;
    }

    void listsBalancesAndTotals()
    {
        auto s = shown();
        QCOMPARE(listed(s.get()), (QList<qlonglong>{ayse, ali, deniz, vergisiz}));
        db::DataSet* ds = s->cariListesi();
        QVERIFY(ds->locate("Aboneno", ayse));
        // The card's name is the account holder's name.
        QCOMPARE(ds->value("cariad").toString(), QString("Ayşe"));
        QCOMPARE(ds->value("carisoyad").toString(), QString("Yılmaz"));
        QCOMPARE(ds->value("Bakiye").toDouble(), 60.0);
        QCOMPARE(ds->value("BakiyeTuru").toString(), QString("B"));
        QVERIFY(ds->locate("Aboneno", ali));
        QCOMPARE(ds->value("Bakiye").toDouble(), 150.0);
        QCOMPARE(ds->value("BakiyeTuru").toString(), QString("A"));
        QVERIFY(ds->locate("Aboneno", deniz));
        QCOMPARE(ds->value("unvan").toString(), QString("Deniz Ltd"));
        // Credit 290, debit 210 over everyone.
        QCOMPARE(totals(s.get()), (QStringList{"290,00", "210,00", "80,00"}));
        auto* grid = child<screen::Grid>(s.get(), "viewCari");
        QCOMPARE(grid->footerText("Alacak"), QString("290,00"));
        QCOMPARE(grid->footerText("borc"), QString("210,00"));

        // One customer: "Toplam Alacak :" is the credit, "Toplam Borç    :" the debit.
        child<QLineEdit>(s.get(), "edcariAd")->setText("ayş");
        QCOMPARE(listed(s.get()), QList<qlonglong>{ayse});
        QCOMPARE(totals(s.get()), (QStringList{"40,00", "100,00", "60,00"}));
        child<QLineEdit>(s.get(), "edcariAd")->clear();

        // Only those in debit; the totals follow the same selection.
        child<QCheckBox>(s.get(), "cbSadeceBorclu")->click();
        QCOMPARE(listed(s.get()), (QList<qlonglong>{ayse, deniz}));
        QCOMPARE(totals(s.get()), (QStringList{"40,00", "110,00", "70,00"}));
        child<QCheckBox>(s.get(), "cbSadeceBorclu")->click();
        QCOMPARE(listed(s.get()).size(), 4);
    }

    void namesFollowTheCard()
    {
        // The account name follows the name the card stores, until it is given one of its own.
        const qlonglong k = customer({"Can", "Er", 99});
        auto name = [k] { return c().scalar("SELECT CONCAT(cariad, ' ', carisoyad) FROM cari WHERE Aboneno = ?", {k}).toString(); };
        QCOMPARE(name(), QString("Can Er"));
        c().exec("UPDATE cari SET abonead = 'Cem' WHERE Aboneno = ?", {k});
        QCOMPARE(name(), QString("Cem Er"));
        c().exec("UPDATE cari SET cariad = 'Cemal Bey' WHERE Aboneno = ?", {k});
        c().exec("UPDATE cari SET abonead = 'Cenk', abonesoyad = 'Ersoy' WHERE Aboneno = ?", {k});
        QCOMPARE(name(), QString("Cemal Bey Ersoy"));
        c().exec("DELETE FROM cari WHERE Aboneno = ?", {k});
    }

    void criteria()
    {
        auto s = shown();
        auto* edSoyad = child<QLineEdit>(s.get(), "edSoyad");
        auto* edFirma = child<QLineEdit>(s.get(), "edFirma");
        auto* edcarikod = child<QLineEdit>(s.get(), "edcarikod");
        auto* edTckimlik = child<QLineEdit>(s.get(), "edTckimlik");
        auto* combogrup = child<QComboBox>(s.get(), "combogrup");

        edSoyad->setText("o'n"); // a quote is text
        QCOMPARE(listed(s.get()), QList<qlonglong>{vergisiz});
        edSoyad->clear();
        edFirma->setText("den");
        QCOMPARE(listed(s.get()), QList<qlonglong>{deniz});
        edFirma->clear();

        // The subscriber number searches on Enter and moves on to the identity number.
        edcarikod->setFocus();
        edcarikod->setText(QString::number(ali));
        QCOMPARE(listed(s.get()).size(), 4);
        QTest::keyClick(edcarikod, Qt::Key_Return);
        QCOMPARE(listed(s.get()), QList<qlonglong>{ali});
        QCOMPARE(QApplication::focusWidget(), edTckimlik);
        QCOMPARE(totals(s.get()), (QStringList{"250,00", "100,00", "150,00"}));

        // Letters in the number: a message, and no earlier rows that would pass for its result.
        edcarikod->setText("12a");
        QTest::keyClick(edcarikod, Qt::Key_Return);
        QCOMPARE(msgs.last(), QString("Abone Numarası alanına yalnızca rakam giriniz."));
        QVERIFY(listed(s.get()).isEmpty());
        edcarikod->clear();

        // Choosing a group searches and moves on to the surname.
        combogrup->setFocus();
        combogrup->setCurrentIndex(combogrup->findText("FIRMA"));
        emit combogrup->activated(combogrup->currentIndex());
        QCOMPARE(listed(s.get()), QList<qlonglong>{deniz});
        QCOMPARE(QApplication::focusWidget(), edSoyad);
    }

    void modesHandTheCustomerOn()
    {
        // Mode 0: a click changes nothing.
        {
            auto s = shown(Mode::None);
            clickOn(s.get(), ayse);
            QVERIFY(s->isVisible());
        }
        QVERIFY(incoming->taken.isEmpty() && issued->taken.isEmpty() && stock->taken.isEmpty()
                && cheque->taken.isEmpty());

        // Modes 6, 2 and 8 hand the row over without checks and close the picker.
        struct Case {
            int mode;
            QList<handoff::AccountChoice>* taken;
        };
        for (const Case& k : {Case{Mode::IncomingInvoice, &incoming->taken}, Case{Mode::StockEntry, &stock->taken},
                              Case{Mode::OutgoingCheque, &cheque->taken}}) {
            auto s = shown(k.mode);
            clickOn(s.get(), deniz);
            QVERIFY(!s->isVisible());
            QCOMPARE(k.taken->size(), 1);
            const handoff::AccountChoice& ch = k.taken->first();
            QCOMPARE(ch.aboneno, deniz);
            QCOMPARE(ch.cariNo.toLongLong(), 13);
            QCOMPARE(ch.unvan, QString("Deniz Ltd"));
            QCOMPARE(ch.cGrup, QString("FIRMA"));
            QCOMPARE(ch.faturaAdresi, QString("Cumhuriyet Cad. 5 Rize"));
            QCOMPARE(ch.fvd, QString("Rize"));
            QCOMPARE(ch.fvno.toLongLong(), 4455667788LL);
        }
        QCOMPARE(incoming->taken.size() + stock->taken.size() + cheque->taken.size(), 3);

        // A taker without a screen to take the customer: the picker stays open, silently.
        stock->accept = false;
        {
            auto s = shown(Mode::StockEntry);
            clickOn(s.get(), ayse);
            QVERIFY(s->isVisible());
            QCOMPARE(msgs.count(), 0);
        }
    }

    void issuedInvoiceChecksTaxData()
    {
        auto s = shown(Mode::IssuedInvoice);
        // No tax number, then no tax office: a message each, the picker open, nothing handed on.
        clickOn(s.get(), ayse);
        QCOMPARE(msgs.last(), QString("Vergi Nosu girilmediği için bu kişiye fatura kesemezsiniz"));
        clickOn(s.get(), vergisiz);
        QCOMPARE(msgs.last(), QString("Abonenin Vergi Dairesi Girilmemiş.Abone Bilgilerini kontrol ediniz"));
        QVERIFY(msgs.lastShown().plain);
        QVERIFY(s->isVisible());
        QVERIFY(issued->taken.isEmpty());
        // A firm with its tax data is taken and the picker closes.
        clickOn(s.get(), deniz);
        QCOMPARE(issued->taken.size(), 1);
        QCOMPARE(issued->taken.first().aboneno, deniz);
        QVERIFY(!s->isVisible());
        QCOMPARE(msgs.count(), 2);
    }

    void printsTheList()
    {
        auto s = shown();
        child<QCheckBox>(s.get(), "cbSadeceBorclu")->click();
        QTest::mouseClick(child<QPushButton>(s.get(), "btnRapor"), Qt::LeftButton);
        QCOMPARE(reports.count(), 1);
        const reports::Report& r = reports.last();
        QVERIFY(r.hasTemplate());
        QCOMPARE(r.rows("frxDBDataset1").size(), 2);

        QTemporaryDir dir;
        const QString pdf = dir.filePath("cari.pdf");
        QVERIFY(r.exportPdf(pdf));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains("Cari Raporu"), qPrintable(text));
        QVERIFY2(text.contains("Parlak Halı Yıkama"), qPrintable(text));
        const QStringList lines = text.split('\n');
        auto lineWith = [&lines](const QStringList& parts) {
            return std::count_if(lines.begin(), lines.end(), [&](const QString& l) {
                return std::all_of(parts.begin(), parts.end(), [&](const QString& p) { return l.contains(p); });
            });
        };
        QCOMPARE(lineWith({QString::number(ayse), "Ayşe", "Yılmaz", "60,00", "B"}), 1);
        QCOMPARE(lineWith({"Toplam Alacak", "40,00"}), 1);
        QCOMPARE(lineWith({"Toplam Borç", "110,00"}), 1);
        QCOMPARE(lineWith({"Bakiye", "70,00", "B"}), 1);
        QVERIFY(!text.contains("Öztürk"));
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestCariSorgulama)
#include "tst_carisorgulama.moc"
