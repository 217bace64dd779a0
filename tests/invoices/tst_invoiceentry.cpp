// The two invoice entry screens on real windows and a real database, with doubles of the
// account query and the product picker they open: a received invoice entered with picked
// products and its totals, corrected later; two invoices with one number keeping their own
// lines; deleting lines and invoices; the closing guard; an issued return invoice.
#include "invoices/Faturagirisi.h"
#include "invoices/faturacikis.h"

#include "db/dataset.h"
#include "handoff/accountpick.h"
#include "handoff/productpicker.h"
#include "screen/grid.h"
#include "screen/navigator.h"
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "screentest.h"
#include "testdb.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace invoices;
using State = db::DataSet::State;
using Nav = screen::Navigator::Button;

namespace {

struct PickerDouble : handoff::ProductPicker {
    QList<handoff::InvoiceKind> opened;
    void openPicker(handoff::InvoiceKind kind) override { opened << kind; }
};

struct AccountPickerDouble : handoff::AccountPicker {
    QList<int> modes;
    void openPicker(int mode) override { modes << mode; }
};

handoff::ProductChoice product(const QString& code, const QString& group, double price, int rate)
{
    handoff::ProductChoice p;
    p.urunKod = code;
    p.grupAd = group;
    p.faturaAlis = price;
    p.kdvOran = rate;
    return p;
}

handoff::AccountChoice supplier(qlonglong aboneno, const QString& adres)
{
    handoff::AccountChoice c;
    c.aboneno = aboneno;
    c.faturaAdresi = adres;
    c.fvd = QStringLiteral("Rize");
    c.fvno = 1234567890LL;
    return c;
}

} // namespace

class TestInvoiceEntry : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    std::unique_ptr<screen::Registry> reg;
    std::shared_ptr<PickerDouble> products;
    std::shared_ptr<AccountPickerDouble> accounts;

    static db::Connection& c() { return testsupport::database(); }
    static QVariant sql(const QString& s, const QVariantList& p = {}) { return c().scalar(s, p); }

    template <class T> T* shown()
    {
        auto* s = reg->open<T>(screen::Registry::Beside);
        s->activateWindow();
        if (!QTest::qWaitForWindowActive(s, 2000))
            qWarning("window not active");
        return s;
    }
    static void press(InvoiceEntry* s, Nav b) { s->navFatura->button(b)->click(); }
    static QModelIndex cell(InvoiceEntry* s, int row, const char* field)
    {
        return s->gridFatura->model()->index(row, s->gridFatura->columnOfField(QString::fromLatin1(field)));
    }
    // Types a value into a cell of the lines grid.
    static void setCell(InvoiceEntry* s, int row, const char* field, const QVariant& value)
    {
        QVERIFY(s->gridFatura->model()->setData(cell(s, row, field), value));
    }
    // Enter in a cell of the current line.
    static void enterIn(InvoiceEntry* s, const char* field)
    {
        s->gridFatura->setCurrentIndex(cell(s, s->tbFaturaDetay->currentRow(), field));
        s->gridFatura->setFocus();
        QTest::keyClick(s->gridFatura, Qt::Key_Return);
    }
    static QString focusedField(InvoiceEntry* s)
    {
        return s->gridFatura->dataModel()->columns().value(s->gridFatura->currentIndex().column()).field;
    }

private slots:
    void initTestCase()
    {
        testsupport::database();
        reg = std::make_unique<screen::Registry>(msgs);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
        products = std::make_shared<PickerDouble>();
        accounts = std::make_shared<AccountPickerDouble>();
        reg->provide<handoff::ProductPicker>(products);
        reg->provide<handoff::AccountPicker>(accounts);
    }

    void init()
    {
        msgs.clear();
        products->opened.clear();
        accounts->modes.clear();
        testsupport::clearTables({"urun_tanimla", "fatura_master", "fatura_detay", "faturacikis_master",
                                  "faturacikis_detay"});
        c().exec("INSERT INTO urun_tanimla (Urun_Kod, Urun_Cinsi, Urun_Ad, Birim, Net_Fiyat, KDV_Oran, Marka, Fatura_Alis)"
                 " VALUES ('Mer-Yün-Klas', 'Yün', 'Klasik', 'm2', 30, 18, 'Mer', 10),"
                 "        ('Mer-Yün-Şamp', 'Yün', 'Şampuan', 'Adet', 8, 18, 'Mer', 5),"
                 "        ('Mer-Kim-Lek', 'Kim', 'Leke', 'Adet', 4, 8, 'Mer', 100)");
    }

    void receivedInvoiceEnteredAndCorrected()
    {
        auto* s = shown<Tfrmfaturagirisi>();
        QVERIFY(!s->btnYeniUrunEkle->isEnabled());
        QVERIFY(!s->btnCariAra->isEnabled());

        // A new invoice: totals 0, the supplier search and new lines enabled.
        press(s, Nav::Insert);
        QCOMPARE(s->tbFaturaMaster->state(), State::Insert);
        QCOMPARE(s->edAraTutar->text(), QString("0,00"));
        QCOMPARE(QApplication::focusWidget(), s->edAboneno);
        QVERIFY(s->btnYeniUrunEkle->isEnabled());
        s->btnCariAra->click();
        QCOMPARE(accounts->modes, QList<int>{handoff::AccountPickMode::IncomingInvoice});
        QCOMPARE(reg->current<Tfrmfaturagirisi>(), s);

        // The supplier chosen in the account query fills the header.
        s->cariSecildi(supplier(7, "Rize Merkez"));
        db::DataSet* h = s->tbFaturaMaster;
        QCOMPARE(h->value("Aboneno").toLongLong(), 7);
        QCOMPARE(h->text("FaturaAdresi"), QString("Rize Merkez"));
        QCOMPARE(h->text("VergiDairesi"), QString("Rize"));
        QCOMPARE(h->value("VergiNo").toLongLong(), 1234567890LL);
        QCOMPARE(h->value("Tarih").toDate(), QDate::currentDate());
        QCOMPARE(h->value("FaturaTipi").toInt(), 1);
        QVERIFY(s->rbTip1->isChecked());

        // A line needs the invoice's number first.
        s->btnYeniUrunEkle->click();
        QCOMPARE(msgs.texts(), QStringList{"Fatura numarasını girmeniz gerekiyor"});
        QCOMPARE(QApplication::focusWidget(), s->edFaturano);
        QCOMPARE(s->tbFaturaDetay->rowCount(), 0);
        QVERIFY(products->opened.isEmpty());

        // 2 × 10 and 1 × 5, both at 18%.
        QTest::keyClicks(s->edFaturano, "1001");
        s->btnYeniUrunEkle->click();
        QCOMPARE(products->opened, QList<handoff::InvoiceKind>{handoff::InvoiceKind::Incoming});
        s->urunSecildi(product("Mer-Yün-Klas", "Yün Halı", 10, 18));
        db::DataSet* d = s->tbFaturaDetay;
        QCOMPARE(d->text("Urunkodu"), QString("Mer-Yün-Klas"));
        QCOMPARE(d->value("Miktar").toInt(), 1);
        QCOMPARE(d->text("Mal_Cins"), QString("Yün Halı"));
        QCOMPARE(d->value("Fiyat").toDouble(), 10.0);
        QCOMPARE(s->kdvOrani(), std::optional<qlonglong>(18));
        QCOMPARE(focusedField(s), QString("Urunkodu"));

        // Enter moves across the line; on Tutar it works the amount out.
        enterIn(s, "Urunkodu");
        QCOMPARE(focusedField(s), QString("Miktar"));
        setCell(s, 0, "Miktar", 2);
        enterIn(s, "Tutar");
        QCOMPARE(d->value("Tutar").toDouble(), 20.0);
        QCOMPARE(focusedField(s), QString("Urunkodu"));

        // The next line stores this one, and with it the new header (the line needs its key).
        s->btnYeniUrunEkle->click();
        QCOMPARE(sql("SELECT COUNT(*) FROM fatura_master").toInt(), 1);
        const qlonglong id = sql("SELECT ID FROM fatura_master").toLongLong();
        QCOMPARE(sql("SELECT CONCAT_WS(' ', FaturaID, Faturano, Miktar, Tutar) FROM fatura_detay").toString(),
                 QString("%1 1001 2 20").arg(id));
        QCOMPARE(s->edAraTutar->text(), QString("20,00"));
        QCOMPARE(h->state(), State::Edit); // still being entered
        QVERIFY(s->btnYeniUrunEkle->isEnabled());
        s->urunSecildi(product("Mer-Yün-Şamp", "Yün Halı", 5, 18));
        enterIn(s, "Tutar");
        QCOMPARE(d->value("Tutar").toDouble(), 5.0);

        // Storing the header stores the pending line and writes the totals of the lines.
        press(s, Nav::Post);
        QCOMPARE(h->state(), State::Browse);
        QCOMPARE(sql("SELECT CONCAT_WS(' ', Ara_Tutar, KDV, Toplam_Tutar) FROM fatura_master").toString(),
                 QString("25 4.5 29.5"));
        QCOMPARE(s->edKDV->text(), QString("4,50"));
        QCOMPARE(s->edToplamTutar->text(), QString("29,50"));
        QVERIFY(!s->btnYeniUrunEkle->isEnabled());
        QVERIFY(!s->btnCariAra->isEnabled());

        // The first line changed to 3 × 10 and stored again: 35, not 55.
        setCell(s, 0, "Miktar", 3);
        s->gridFatura->setCurrentIndex(cell(s, 1, "Urunkodu")); // moving on stores the line
        QCOMPARE(d->state(), State::Browse);
        QCOMPARE(sql("SELECT CONCAT_WS(' ', Ara_Tutar, KDV, Toplam_Tutar) FROM fatura_master").toString(),
                 QString("35 6.3 41.3"));
        QCOMPARE(s->edAraTutar->text(), QString("35,00"));

        // Enter on Tutar of a line without a quantity: the message, the focus on Miktar.
        msgs.clear();
        setCell(s, 1, "Miktar", 0);
        enterIn(s, "Tutar");
        QCOMPARE(msgs.texts(), QStringList{"Miktar Girilmemis"});
        QCOMPARE(focusedField(s), QString("Miktar"));
        d->cancel();
        s->close();

        // Shown again later, the invoice shows the totals of its lines.
        auto* again = shown<Tfrmfaturagirisi>();
        QCOMPARE(again->edAraTutar->text(), QString("35,00"));
        QCOMPARE(again->tbFaturaDetay->rowCount(), 2);
        again->close();
    }

    // Two suppliers' invoices both numbered 1001 keep their own lines; deleting a line
    // refreshes the totals and deleting an invoice takes its lines with it.
    void sameNumberOwnLinesAndDeleting()
    {
        const QString header = "INSERT INTO fatura_master (Faturano, Aboneno, FaturaAdresi, Tarih, VergiDairesi, VergiNo,"
                               " FaturaTipi) VALUES (1001, ?, 'Adres', CURDATE(), 'Rize', 1, 1)";
        c().exec(header, {7});
        const qlonglong first = sql("SELECT LAST_INSERT_ID()").toLongLong();
        c().exec(header, {8});
        const qlonglong second = sql("SELECT LAST_INSERT_ID()").toLongLong();
        const QString line = "INSERT INTO fatura_detay (FaturaID, Faturano, Urunkodu, Mal_Cins, Miktar, Fiyat, Tutar)"
                             " VALUES (?, 1001, ?, 'Yün Halı', ?, ?, ?)";
        c().exec(line, {first, "Mer-Yün-Klas", 2, 10.0, 20.0});
        c().exec(line, {first, "Mer-Kim-Lek", 1, 100.0, 100.0});
        c().exec(line, {second, "Mer-Yün-Şamp", 1, 5.0, 5.0});

        auto* s = shown<Tfrmfaturagirisi>();
        // The first: 20 at 18% and 100 at 8%, each line taxed at its product's rate.
        QCOMPARE(s->tbFaturaDetay->rowCount(), 2);
        QCOMPARE(s->edAraTutar->text(), QString("120,00"));
        QCOMPARE(s->edKDV->text(), QString("11,60"));
        press(s, Nav::Next);
        QCOMPARE(s->tbFaturaDetay->rowCount(), 1);
        QCOMPARE(s->edAraTutar->text(), QString("5,00"));
        QCOMPARE(sql("SELECT COUNT(*) FROM gelenfaturalar WHERE Faturano = 1001 AND Aboneno = 8").toInt(), 1);

        // Deleting a line (Ctrl+Delete, confirmed) refreshes the totals.
        press(s, Nav::Prior);
        s->gridFatura->setCurrentIndex(cell(s, 1, "Urunkodu"));
        s->gridFatura->setFocus();
        msgs.answerYes();
        QTest::keySequence(s->gridFatura, QKeySequence(Qt::CTRL | Qt::Key_Delete));
        QCOMPARE(sql("SELECT COUNT(*) FROM fatura_detay WHERE FaturaID = ?", {first}).toInt(), 1);
        QCOMPARE(sql("SELECT Toplam_Tutar FROM fatura_master WHERE ID = ?", {first}).toDouble(), 23.6);
        QCOMPARE(s->edToplamTutar->text(), QString("23,60"));

        // Deleting the header deletes its lines, not those of the other 1001.
        msgs.answerYes();
        press(s, Nav::Delete);
        QCOMPARE(sql("SELECT COUNT(*) FROM fatura_master").toInt(), 1);
        QCOMPARE(sql("SELECT COUNT(*) FROM fatura_detay WHERE FaturaID = ?", {first}).toInt(), 0);
        QCOMPARE(sql("SELECT COUNT(*) FROM fatura_detay WHERE FaturaID = ?", {second}).toInt(), 1);
        s->close();
    }

    void closingGuard()
    {
        auto* s = shown<Tfrmfaturagirisi>();
        press(s, Nav::Insert);
        s->cariSecildi(supplier(7, "Adres"));
        msgs.answerNo();
        QVERIFY(!s->close());
        QCOMPARE(msgs.last(), QString("Yarım kalan değişiklikler var.Kapatırsanız bu değişiklikler yok sayılacak.Devam "
                                      "etmek istermisiniz?"));
        QCOMPARE(msgs.lastShown().title, QString("Çıkış Onayı"));
        QCOMPARE(s->tbFaturaMaster->state(), State::Insert);
        msgs.answerYes();
        QVERIFY(s->close());
        QCOMPARE(sql("SELECT COUNT(*) FROM fatura_master").toInt(), 0);
    }

    // An issued return invoice: the customer from "Cari Arama" (mode 7), the line still being
    // entered stored and counted when the header is stored, positive amounts, type 0.
    void issuedReturnInvoice()
    {
        auto* s = shown<TfrmkesilenFaturalar>();
        press(s, Nav::Insert);
        s->btnCariAra->click();
        QCOMPARE(accounts->modes, QList<int>{handoff::AccountPickMode::IssuedInvoice});
        s->cariSecildi(supplier(9, "Müşteri Adresi"));
        QCOMPARE(QApplication::focusWidget(), s->edFaturano);
        QTest::keyClicks(s->edFaturano, "55");
        s->rbIade->click();
        s->btnYeniUrunEkle->click();
        QCOMPARE(products->opened, QList<handoff::InvoiceKind>{handoff::InvoiceKind::Issued});
        s->urunSecildi(product("Mer-Yün-Klas", "Yün Halı", 10, 18));
        setCell(s, 0, "Miktar", 2);
        s->btnYeniUrunEkle->click();
        s->urunSecildi(product("Mer-Yün-Şamp", "Yün Halı", 5, 18));
        press(s, Nav::Post); // the second line is still being entered

        QCOMPARE(sql("SELECT CONCAT_WS(' ', FaturaTipi, Ara_Tutar, KDV, Toplam_Tutar) FROM faturacikis_master").toString(),
                 QString("0 25 4.5 29.5"));
        QCOMPARE(sql("SELECT COUNT(*) FROM faturacikis_detay WHERE Tutar > 0").toInt(), 2);
        QCOMPARE(s->edToplamTutar->text(), QString("29,50"));
        QCOMPARE(s->gridFatura->footerText("Tutar"), QString("25,00"));
        s->close();
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestInvoiceEntry)
#include "tst_invoiceentry.moc"
