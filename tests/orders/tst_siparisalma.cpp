// The order screens on real windows: taking an order with the checks of the store button and
// F3 without them, the customer from the subscriber search, three carpets priced by their type,
// the receipt rendered to PDF and read back; then the order query (paid and delivered there,
// F6 only for marked orders, choosing an order for order entry), order detail and discount.
#include "orders/iskonto.h"
#include "orders/siparisDetay.h"
#include "orders/siparisSorgulama.h"
#include "orders/siparisalma.h"

#include "screen/application.h"
#include "screen/dateedit.h"
#include "screen/grid.h"
#include "screen/registry.h"
#include "screen/reportoutput.h"
#include "screen/scriptedmessages.h"
#include "db/dataset.h"
#include "screentest.h"
#include "testdb.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

using namespace orders;

class TestSiparisAlma : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    screen::RecordingReportOutput output;
    std::unique_ptr<screen::Registry> reg;

    db::Connection& c() { return testsupport::database(); }
    QVariant sql(const QString& s, const QVariantList& p = {}) { return c().scalar(s, p); }

    Tfrmsiparisal* openOrderEntry()
    {
        auto* s = reg->open<Tfrmsiparisal>(screen::Registry::Beside);
        s->activateWindow();
        if (!QTest::qWaitForWindowActive(s, 2000))
            qWarning("window not active");
        return s;
    }
    static void key(QWidget* w, Qt::Key k) { QTest::keyClick(w, k); }

    static QString pdfText(const reports::Report& r)
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("fis.pdf"));
        if (!r.exportPdf(pdf))
            return {};
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // A line typed as the operator does it: new line, carpet type, sizes, stored with F5.
    void addLine(Tfrmsiparisal* s, const QString& tip, double en, double boy, int adet = 1)
    {
        key(s->gridDetay, Qt::Key_F4);
        db::DataSet* d = s->tbSiparisDetay;
        QCOMPARE(d->state(), db::DataSet::State::Insert);
        d->setValue(QStringLiteral("HaliTipi"), tip);
        d->setValue(QStringLiteral("Adet"), adet);
        d->setValue(QStringLiteral("En"), en);
        d->setValue(QStringLiteral("Boy"), boy);
        key(s->gridDetay, Qt::Key_F5);
        QCOMPARE(d->state(), db::DataSet::State::Browse);
    }

private slots:
    void initTestCase()
    {
        testsupport::isolateSettings();
        reg = std::make_unique<screen::Registry>(msgs);
        reg->setReports(output);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
        auto product = [&](const char* kod, const char* ad, double fiyat) {
            c().exec(QStringLiteral("INSERT INTO urun_tanimla (Urun_Kod, Urun_Cinsi, Urun_Ad, Birim, Net_Fiyat, KDV_Oran,"
                                    " Marka) VALUES (?, 'HAL', ?, 'm2', ?, 18, 'MAR')"),
                     {QString::fromUtf8(kod), QString::fromUtf8(ad), fiyat});
        };
        product("Mar-Hal-Yün ", "Yün Halı", 10);
        product("Mar-Hal-Overlok", "Overlok", 0.5);
        product("Mar-Hal-Yorgiye", "Yorgan", 25);
        product("Mar-Hal-Eski", "Fiyatsız", 0);
    }

    void init()
    {
        msgs.clear();
        output.clear();
        reg->errors().restoreDefault();
    }

    void headerChecksAndF3()
    {
        testsupport::clearTables({QStringLiteral("siparis_master"), QStringLiteral("siparis_detay")});
        auto* s = openOrderEntry();
        db::DataSet* h = s->tbSiparisMaster;
        QVERIFY(h->isOpen());

        // Choosing the customer needs a new header.
        key(s->edAd, Qt::Key_F8);
        QCOMPARE(msgs.last(), QStringLiteral("Sipariş için kayıt açılmamış"));
        QCOMPARE(QApplication::focusWidget(), s->edMusteriNo);

        key(s->edAd, Qt::Key_F2);
        QCOMPARE(h->state(), db::DataSet::State::Insert);
        QCOMPARE(h->value(QStringLiteral("Teslim_Alan")).toString(), QStringLiteral("Dorva Halı Yıkama Teslim Sorumlusu"));
        QCOMPARE(h->value(QStringLiteral("Teslimalinan_Tarih")).toDate(), QDate::currentDate());
        QCOMPARE(h->value(QStringLiteral("OdemeDurumu")).toInt(), 0);
        QVERIFY(!s->btnIskonto->isEnabled());

        msgs.answerYes();
        s->btnKayitOnayla->click();
        QCOMPARE(msgs.last(), QStringLiteral("Sipariş Numarası Atanmamış"));
        QCOMPARE(h->state(), db::DataSet::State::Insert);
        QTest::keyClicks(s->edSiparisNo, "1001");
        msgs.answerYes();
        s->btnKayitOnayla->click();
        QCOMPARE(msgs.last(), QStringLiteral("Müşteri Adı Girilmemiş"));
        QCOMPARE(h->state(), db::DataSet::State::Insert);
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM siparis_master")).toInt(), 0);

        // F3 stores at once without the checks.
        key(s->edSiparisNo, Qt::Key_F3);
        QCOMPARE(h->state(), db::DataSet::State::Browse);
        QCOMPARE(sql(QStringLiteral("SELECT Teslim_Alan FROM siparis_master WHERE SiparisNo = 1001")).toString(),
                 QStringLiteral("Dorva Halı Yıkama Teslim Sorumlusu"));

        // A number in use is refused, saying so and proposing the next free one; the row stays.
        key(s->edAd, Qt::Key_F2);
        QTest::keyClicks(s->edSiparisNo, "1001");
        QTest::keyClicks(s->edAd, "Ali");
        key(s->edAd, Qt::Key_F3);
        QCOMPARE(msgs.last(), QStringLiteral("Bu sipariş numarası zaten kullanılmış. Kullanılabilecek sıradaki numara: 1002"));
        QCOMPARE(h->state(), db::DataSet::State::Insert);

        // The header's Enter chain, back from Açıklama to Teslim Alınan Tarih.
        s->edSoyad->setFocus();
        for (QWidget* next : std::initializer_list<QWidget*>{s->edTeslimAlan, s->edAdres, s->edTeslimAlinanTarih})
        {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(next->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == next);
        }
        s->edAciklama->setFocus();
        QTest::keyClick(s->edAciklama, Qt::Key_Return);
        QVERIFY(s->edTeslimAlinanTarih->isAncestorOf(QApplication::focusWidget())
                || QApplication::focusWidget() == s->edTeslimAlinanTarih);

        // A line of a numbered order without a carpet type: the line check first, then the
        // required column refuses it and the line stays pending.
        s->tbSiparisMaster->cancel();
        QVERIFY(s->tbSiparisMaster->locate(QStringLiteral("SiparisNo"), 1001));
        QTest::keyClick(s->gridDetay, Qt::Key_F4);
        s->tbSiparisDetay->setValue(QStringLiteral("HaliTipi"), QString());
        msgs.clear();
        QTest::keyClick(s->gridDetay, Qt::Key_F5);
        QCOMPARE(msgs.texts(), (QStringList{QStringLiteral("Halı Tipi Seçilmemiş"), QStringLiteral("Database Hatası")}));
        QCOMPARE(s->tbSiparisDetay->state(), db::DataSet::State::Insert);
        s->tbSiparisDetay->cancel();
        key(s->edAd, Qt::Key_F2);
        QTest::keyClicks(s->edSiparisNo, "1002");

        // The closing guard watches the header; No keeps it.
        msgs.answerNo();
        QVERIFY(!s->close());
        QCOMPARE(msgs.lastShown().title, QStringLiteral("Çıkış Onayı"));
        msgs.answerYes();
        QVERIFY(s->close());
    }

    void anOrderFromCallToReceipt()
    {
        testsupport::clearTables({QStringLiteral("siparis_master"), QStringLiteral("siparis_detay")});
        // An old line under the number: it was left by a deleted header in earlier versions.
        c().exec(QStringLiteral("INSERT INTO siparis_master (SiparisNo, OdemeDurumu, Odenen_Tutar, Toplam_Tutar, TeslimDurumu)"
                                " VALUES (77, 0, 0, 0, 0)"));
        c().exec(QStringLiteral("INSERT INTO siparis_detay (SiparisNo, HaliTipi, m2, Birim_Fiyat, Tutar) VALUES (77, 'X', 1, 1, 1)"));
        auto* s = openOrderEntry();
        QVERIFY(s->tbSiparisMaster->locate(QStringLiteral("SiparisNo"), 77));
        msgs.answerYes();
        s->btnKayitSil->click();
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM siparis_detay WHERE SiparisNo = 77")).toInt(), 0);

        key(s->edAd, Qt::Key_F2);
        QTest::keyClicks(s->edSiparisNo, "77");
        // The subscriber query hands over the chosen customer.
        QCOMPARE(reg->current<Tfrmsiparisal>(), s);
        CustomerChoice choice;
        choice.musteriNo = 5012;
        choice.ad = QStringLiteral("Ali");
        choice.soyad = QStringLiteral("Kaya");
        choice.adres = QStringLiteral("Yeni mah. Deniz cad. 5 Kat:2 Daire:3 Merkez");
        choice.telefon1 = 4641234567LL;
        reg->current<Tfrmsiparisal>()->musteriSecildi(choice);
        QCOMPARE(s->edAd->text(), QStringLiteral("Ali"));
        QCOMPARE(s->edMusteriNo->text(), QStringLiteral("5012"));
        QCOMPARE(QApplication::focusWidget(), s->edSiparisNo);
        msgs.answerYes();
        s->btnKayitOnayla->click();
        QCOMPARE(s->tbSiparisMaster->state(), db::DataSet::State::Browse);
        QCOMPARE(sql(QStringLiteral("SELECT Adres FROM siparis_master WHERE SiparisNo = 77")).toString(), choice.adres);
        QCOMPARE(sql(QStringLiteral("SELECT telefon1 FROM siparis_master WHERE SiparisNo = 77")).toLongLong(), 4641234567LL);
        QVERIFY(s->tbSiparisDetay->isEmpty()); // no old lines came back

        // Three carpets: a new line starts on the first product with its price and one piece.
        key(s->gridDetay, Qt::Key_F4);
        QCOMPARE(s->tbSiparisDetay->value(QStringLiteral("HaliTipi")).toString(), QStringLiteral("Mar-Hal-Yün "));
        QCOMPARE(s->tbSiparisDetay->value(QStringLiteral("Birim_Fiyat")).toDouble(), 10.0);
        QCOMPARE(s->tbSiparisDetay->value(QStringLiteral("SiparisNo")).toLongLong(), 77);
        // Typed into the grid: the focus is on En, Enter there goes on to Boy.
        const int enCol = s->gridDetay->columnOfField(QStringLiteral("En"));
        QCOMPARE(s->gridDetay->currentIndex().column(), enCol);
        s->gridDetay->edit(s->gridDetay->currentIndex());
        QTest::keyClicks(QApplication::focusWidget(), "200");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(s->gridDetay->currentIndex().column(), s->gridDetay->columnOfField(QStringLiteral("Boy")),
                                  1000);
        QCOMPARE(s->tbSiparisDetay->value(QStringLiteral("En")).toDouble(), 200.0);
        QTRY_VERIFY_WITH_TIMEOUT(s->gridDetay->viewport()->isAncestorOf(QApplication::focusWidget()), 1000);
        QTest::keyClicks(QApplication::focusWidget(), "300");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(s->tbSiparisDetay->value(QStringLiteral("m2")).toDouble(), 6.0, 1000);
        QCOMPARE(s->tbSiparisDetay->value(QStringLiteral("Tutar")).toDouble(), 60.0);
        s->tbSiparisDetay->setValue(QStringLiteral("Birim_Fiyat"), 1.0); // typed price: replaced when stored
        msgs.answerYes();
        s->btnSatirOnayla->click();
        QCOMPARE(sql(QStringLiteral("SELECT Tutar FROM siparis_detay WHERE SiparisNo = 77")).toDouble(), 60.0);
        QVERIFY(s->btnIskonto->isEnabled());
        addLine(s, QStringLiteral("Mar-Hal-Overlok"), 200, 300);
        addLine(s, QStringLiteral("Mar-Hal-Yorgiye"), 0, 0, 3);
        QCOMPARE(s->tbSiparisDetay->rowCount(), 3);
        QCOMPARE(sql(QStringLiteral("SELECT m2 FROM siparis_detay WHERE HaliTipi = 'Mar-Hal-Overlok'")).toDouble(), 60000.0);
        QCOMPARE(sql(QStringLiteral("SELECT SUM(Tutar) FROM siparis_detay WHERE SiparisNo = 77")).toDouble(),
                 60.0 + 30000.0 + 75.0);
        // The footer totals the lines of this order, as the grid shows them.
        QCOMPARE(s->gridDetay->footerText(QStringLiteral("Tutar")), QStringLiteral("30.135,00"));
        // The product list now offers priced products only.
        QVERIFY(!s->quUrun->locate(QStringLiteral("Urun_Kod"), QStringLiteral("Mar-Hal-Eski")));

        // Discount: 10 percent of the order, then the receipt follows on "Kapat".
        s->btnIskonto->click();
        auto* isk = reg->current<TfrmIskonto>();
        QVERIFY(isk);
        QCOMPARE(isk->quIskonto->value(QStringLiteral("siparisTutar")).toDouble(), 30135.0);
        isk->quIskonto->setValue(QStringLiteral("iskontoOrani"), 10);
        QCOMPARE(sql(QStringLiteral("SELECT iskontoTutari FROM siparis_master WHERE SiparisNo = 77")).toDouble(), 3013.5);
        isk->btnKapat->click();
        QVERIFY(!isk->isVisible());

        // F6: the first template, previewed; the print button: the second.
        key(s->edAd, Qt::Key_F6);
        QCOMPARE(output.count(), 1);
        const reports::Report& fis = output.last();
        QCOMPARE(fis.templateName(), QStringLiteral("siparisFisi"));
        QCOMPARE(fis.rows(QStringLiteral("frxsiparisRapor")).size(), 3);
        const QVariantMap first = fis.rows(QStringLiteral("frxsiparisRapor")).first();
        QCOMPARE(first.value(QStringLiteral("AdSoyad")).toString(), QStringLiteral("AliKaya"));
        QCOMPARE(first.value(QStringLiteral("NetTutar")).toDouble(), 30135.0 - 3013.5);
        QCOMPARE(first.value(QStringLiteral("Odeme_Durumu")).toString(), QStringLiteral("Odenmedi"));
        QCOMPARE(fis.rows(QStringLiteral("frxDBDataset1")).size(), 1);
        const QString text = pdfText(fis);
        for (const char* expected : {"Dorva Halı Yıkama", "77", "Ali Kaya", "Deniz cad.", "0464 123 45 67", "Yün Halı",
                                     "Overlok", "Yorgan", "60.000,00", "27.121,50", "Odenmedi", "Teslim Edilmemiş"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        s->btnYazdir->click();
        QCOMPARE(output.last().templateName(), QStringLiteral("tuncateravel"));
        QVERIFY(pdfText(output.last()).contains(QStringLiteral("İşletme Nüshası")));

        // Found in the order query, paid and delivered there.
        auto* q = reg->open<TfrmsiparisSorgulama>(screen::Registry::Beside);
        QVERIFY(q->quSiparisSorgu->locate(QStringLiteral("siparisNo"), 77));
        QCOMPARE(q->quSiparisSorgu->value(QStringLiteral("halıadedi")).toInt(), 5);
        q->quSiparisSorgu->setValue(QStringLiteral("Odenen_Tutar"), 27121.5);
        q->quSiparisSorgu->setValue(QStringLiteral("TeslimDurumu"), 1);
        q->quSiparisSorgu->setValue(QStringLiteral("OdemeDurumu"), 1);
        q->close();
        QCOMPARE(sql(QStringLiteral("SELECT CONCAT(OdemeDurumu, TeslimDurumu, Odenen_Tutar) FROM siparis_master"
                                    " WHERE SiparisNo = 77")).toString(),
                 QStringLiteral("1127121.5"));
        msgs.answerYes();
        QVERIFY(s->close());
    }

    void deletingAnOrderDropsTheLineBeingTyped()
    {
        testsupport::clearTables({QStringLiteral("siparis_master"), QStringLiteral("siparis_detay")});
        c().exec(QStringLiteral("INSERT INTO siparis_master (SiparisNo, OdemeDurumu, Odenen_Tutar, Toplam_Tutar, TeslimDurumu)"
                                " VALUES (88, 0, 0, 0, 0)"));
        c().exec(QStringLiteral("INSERT INTO siparis_detay (SiparisNo, HaliTipi, m2, Birim_Fiyat, Tutar)"
                                " VALUES (88, 'Mar-Hal-Yün ', 1, 10, 10)"));
        auto* s = openOrderEntry();
        QVERIFY(s->tbSiparisMaster->locate(QStringLiteral("SiparisNo"), 88));
        QCOMPARE(s->tbSiparisDetay->rowCount(), 1);
        key(s->gridDetay, Qt::Key_F4);
        s->tbSiparisDetay->setValue(QStringLiteral("En"), 200.0); // a line half typed
        msgs.answerYes();
        s->btnKayitSil->click();
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM siparis_master")).toInt(), 0);
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM siparis_detay")).toInt(), 0); // none left behind
        QVERIFY(s->close());
    }

    void orderQueryPrintsAndChooses()
    {
        testsupport::clearTables({QStringLiteral("siparis_master"), QStringLiteral("siparis_detay")});
        for (int no : {5, 6})
            c().exec(QStringLiteral("INSERT INTO siparis_master (SiparisNo, musAd, musSoyad, Teslimalinan_Tarih, OdemeDurumu,"
                                    " Odenen_Tutar, Toplam_Tutar, TeslimDurumu, iskontoTutari) VALUES (?, 'Ayşe', 'Şahin', ?,"
                                    " 0, 30, 0, 0, 10)"),
                     {no, QDate::currentDate().addDays(-no).startOfDay()});
        c().exec(QStringLiteral("INSERT INTO siparis_detay (SiparisNo, HaliTipi, m2, Birim_Fiyat, Tutar) VALUES"
                                " (5, 'Mar-Hal-Yün ', 10, 10, 100), (6, 'Mar-Hal-Yün ', 1, 10, 10)"));
        c().exec(QStringLiteral("INSERT INTO siparis_master (SiparisNo, OdemeDurumu, Odenen_Tutar, Toplam_Tutar, TeslimDurumu,"
                                " Teslimalinan_Tarih) VALUES (7, 0, 0, 0, 0, ?)"),
                 {QDate::currentDate().addDays(-11).startOfDay()});
        c().exec(QStringLiteral("INSERT INTO siparis_detay (SiparisNo, HaliTipi, m2, Birim_Fiyat, Tutar) VALUES"
                                " (7, 'Mar-Hal-Yün ', 1, 1, 1)"));

        auto* q = reg->open<TfrmsiparisSorgulama>(screen::Registry::Beside);
        QCOMPARE(q->quSiparisSorgu->serverCount(), 2); // the last ten days
        // What is still owed: net (total less discount) less paid; 100 - 10 - 30 and 10 - 10 - 30.
        QCOMPARE(q->gridSiparis->footerText(QStringLiteral("Kalan_Tutar")), QStringLiteral("30,00"));
        QVERIFY(q->quSiparisSorgu->locate(QStringLiteral("siparisNo"), 5));
        QCOMPARE(q->quSiparisSorgu->value(QStringLiteral("Kalan_Tutar")).toDouble(), 60.0);

        // F6 only for a marked order, then straight to the printer with NetTutar 90.
        key(q->gridSiparis, Qt::Key_F6);
        QCOMPARE(output.count(), 0);
        auto* model = q->gridSiparis->model();
        QVERIFY(model->setData(model->index(q->quSiparisSorgu->currentRow(), q->gridSiparis->columnOfField(QStringLiteral("ciktiAlma"))),
                               Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(sql(QStringLiteral("SELECT ciktiAlma FROM siparis_master WHERE SiparisNo = 5")).toInt(), 1);
        key(q->gridSiparis, Qt::Key_F6);
        QCOMPARE(output.count(), 1);
        QCOMPARE(output.entries().last().action, screen::ReportOutput::Action::Print);
        QCOMPARE(output.last().rows(QStringLiteral("frxsiparisRapor")).first().value(QStringLiteral("NetTutar")).toDouble(),
                 90.0);

        // The selection list holds the marked orders only; the list shows all again after it.
        q->btnSecilenleriListele->click();
        QCOMPARE(output.last().templateName(), QStringLiteral("teravel_siparisSorgulama"));
        QCOMPARE(output.last().rows(QStringLiteral("frxsiparissorgulamaRapor")).size(), 1);
        QCOMPARE(q->quSiparisSorgu->serverCount(), 2);
        QVERIFY(pdfText(output.last()).contains(QStringLiteral("Ayşe Şahin")));
        q->btnRaporAlma->click();
        QCOMPARE(output.last().rows(QStringLiteral("frxsiparissorgulamaRapor")).size(), 2);

        // Conditions: opposite boxes give nothing; a number that is not one is reported.
        q->cbOdemesiYapilanlar->setCheckState(Qt::Checked);
        q->cbOdemesiYapilmayanlar->setCheckState(Qt::Checked);
        QCOMPARE(q->quSiparisSorgu->serverCount(), 0);
        QVERIFY(q->gridSiparis->dataSet()->isEmpty());
        q->cbOdemesiYapilanlar->setCheckState(Qt::PartiallyChecked);
        QCOMPARE(q->quSiparisSorgu->serverCount(), 2);
        q->edSiparisNo->setText(QStringLiteral("5a"));
        key(q->edSiparisNo, Qt::Key_Return);
        QVERIFY(msgs.last().contains(QStringLiteral("5a")));
        QVERIFY(!q->quSiparisSorgu->isOpen());
        q->edSiparisNo->setText(QStringLiteral("6"));
        key(q->edSiparisNo, Qt::Key_Return);
        QCOMPARE(q->quSiparisSorgu->serverCount(), 1);

        // Double click: the order detail with that order's lines.
        q->satirCiftTiklandi(0);
        auto* d = reg->current<TfrmsiparisDetay>();
        QVERIFY(d);
        QCOMPARE(d->edSiparisNo->text(), QStringLiteral("6"));
        QTRY_COMPARE_WITH_TIMEOUT(d->quDetay->serverCount(), 1, 1000);
        QCOMPARE(d->gridDetay->footerText(QStringLiteral("Tutar")), QStringLiteral("10,00"));
        d->btnYazdir->click();
        QCOMPARE(output.last().templateName(), QStringLiteral("tuncateravel"));
        d->close();

        // From a modal list the detail is the list's own window, and outlives it.
        q->setWindowModality(Qt::ApplicationModal);
        q->satirCiftTiklandi(0);
        QPointer<TfrmsiparisDetay> d2 = reg->current<TfrmsiparisDetay>();
        QVERIFY(d2 && d2 != d);
        QCOMPARE(d2->parentWidget(), q);
        QVERIFY(d2->isVisible());
        q->close();
        QVERIFY(d2 && d2->isVisible());
        QVERIFY(d2->parentWidget() != q);
        QTRY_COMPARE_WITH_TIMEOUT(d2->quDetay->serverCount(), 1, 1000);
        d2->close();

        // Mode 1: a click brings the order onto the order entry screen.
        auto* s = openOrderEntry();
        auto* q1 = new TfrmsiparisSorgulama(*reg, s);
        q1->setWindowFlag(Qt::Window);
        q1->setOpeningMode(1);
        q1->show();
        QVERIFY(q1->quSiparisSorgu->locate(QStringLiteral("siparisNo"), 6));
        q1->satirTiklandi(q1->quSiparisSorgu->currentRow());
        QVERIFY(!q1->isVisible());
        QCOMPARE(s->tbSiparisMaster->value(QStringLiteral("SiparisNo")).toLongLong(), 6);
        QCOMPARE(s->tbSiparisDetay->rowCount(), 1);
        QCOMPARE(s->edSiparisNo->text(), QStringLiteral("6"));
        s->close();
    }

    // Amounts that add up, clear refusals and receipts a customer can keep.
    void aDayAtTheDesk()
    {
        testsupport::clearTables({QStringLiteral("siparis_master"), QStringLiteral("siparis_detay"),
                                  QStringLiteral("firma")});
        c().exec(QStringLiteral("INSERT INTO firma (Firma_Ad, Adres, Telf1) VALUES ('Parlak Halı Yıkama',"
                                " 'Çarşı mah. 5', 4642223344)"));
        auto* s = openOrderEntry();
        key(s->edAd, Qt::Key_F2);
        QTest::keyClicks(s->edSiparisNo, "1234");
        QTest::keyClicks(s->edAd, "Ali");
        key(s->edAd, Qt::Key_F3);
        addLine(s, QStringLiteral("Mar-Hal-Yün "), 200, 300); // 6 m², 60

        // A carpet of negative or no size is refused, naming the field; the total stays.
        for (auto [en, boy, field] : {std::tuple{-100.0, 200.0, "En"}, std::tuple{100.0, 0.0, "Boy"}}) {
            key(s->gridDetay, Qt::Key_F4);
            s->tbSiparisDetay->setValue(QStringLiteral("En"), en);
            s->tbSiparisDetay->setValue(QStringLiteral("Boy"), boy);
            key(s->gridDetay, Qt::Key_F5);
            QVERIFY2(msgs.last().startsWith(QLatin1String(field)), qPrintable(msgs.last()));
            QCOMPARE(s->tbSiparisDetay->state(), db::DataSet::State::Insert);
            s->tbSiparisDetay->cancel();
        }
        QCOMPARE(sql(QStringLiteral("SELECT SUM(Tutar) FROM siparis_detay WHERE SiparisNo = 1234")).toDouble(), 60.0);

        // A discount above the order's total or a rate above 100 is refused and not stored.
        s->btnIskonto->click();
        auto* isk = reg->current<TfrmIskonto>();
        // (typed into the grid, an edit reaches the data set inside an event, whose error goes to
        // the handler)
        auto typed = [&](const char* field, const QVariant& v) {
            reg->errors().guard([&] { isk->quIskonto->setValue(QLatin1String(field), v); });
        };
        typed("iskontoTutari", 500.0);
        QCOMPARE(msgs.last(), QStringLiteral("İskonto tutarı 0 ile sipariş tutarı (60,00) arasında olmalıdır."));
        typed("iskontoOrani", 150);
        QCOMPARE(msgs.last(), QStringLiteral("İskonto oranı 0 ile 100 arasında olmalıdır."));
        QCOMPARE(sql(QStringLiteral("SELECT IFNULL(iskontoTutari, 0) FROM siparis_master WHERE SiparisNo = 1234")).toDouble(),
                 0.0);
        typed("iskontoOrani", 10);
        isk->btnKapat->click();

        // Paid and delivered at another desk: the receipt printed here says so.
        c().exec(QStringLiteral("UPDATE siparis_master SET OdemeDurumu = 1, TeslimDurumu = 1, Odenen_Tutar = 54"
                                " WHERE SiparisNo = 1234"));
        key(s->edAd, Qt::Key_F6);
        const reports::Report& fis = output.last();
        QCOMPARE(fis.title(), QStringLiteral("Sipariş Fişi 1234"));
        const QVariantMap bilgi = fis.rows(QStringLiteral("siparisBilgisi")).first();
        QCOMPARE(bilgi.value(QStringLiteral("Odeme_Durumu")).toString(), QStringLiteral("Odendi"));
        QCOMPARE(bilgi.value(QStringLiteral("TeslimDurum")).toString(), QStringLiteral("Teslim Edildi"));
        QCOMPARE(bilgi.value(QStringLiteral("Kalan_Tutar")).toDouble(), 0.0);
        QCOMPARE(bilgi.value(QStringLiteral("iskontoEtiketi")).toString(), QStringLiteral("İskonto (%10)"));
        // Both copies on one page, with the business's own name and telephone.
        const QString text = pdfText(fis);
        QCOMPARE(text.count(QLatin1Char('\f')), 1);
        for (const char* expected : {"Parlak Halı Yıkama", "0464 222 33 44", "Müşteri Nüshası", "İşletme Nüshası",
                                     "kesiniz", "54,00", "Odendi"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);

        // The order query: a double click in an editable cell edits, elsewhere it opens the
        // detail; a failed print is reported; the list's heading names its search.
        auto* q = reg->open<TfrmsiparisSorgulama>(screen::Registry::Beside);
        QVERIFY(q->quSiparisSorgu->locate(QStringLiteral("siparisNo"), 1234));
        const int row = q->quSiparisSorgu->currentRow();
        QPointer<TfrmsiparisDetay> before = reg->current<TfrmsiparisDetay>();
        emit q->gridSiparis->doubleClicked(q->gridSiparis->model()->index(row, q->gridSiparis->columnOfField(
                                                                                  QStringLiteral("Odenen_Tutar"))));
        QCOMPARE(reg->current<TfrmsiparisDetay>(), before.data());
        emit q->gridSiparis->doubleClicked(q->gridSiparis->model()->index(row, q->gridSiparis->columnOfField(
                                                                                  QStringLiteral("musAd"))));
        QVERIFY(reg->current<TfrmsiparisDetay>() != before.data());
        reg->current<TfrmsiparisDetay>()->close();

        // A discount above the order's total typed into the list is not stored either.
        q->quSiparisSorgu->setValue(QStringLiteral("iskontoTutari"), 100.0);
        QVERIFY_THROWS_EXCEPTION(screen::Refusal, q->quSiparisSorgu->post());
        q->quSiparisSorgu->cancel();
        QCOMPARE(sql(QStringLiteral("SELECT iskontoTutari FROM siparis_master WHERE SiparisNo = 1234")).toDouble(), 6.0);

        struct NoPrinter : screen::RecordingReportOutput {
            bool print(const reports::Report&) override { return false; }
        } noPrinter;
        reg->setReports(noPrinter);
        q->quSiparisSorgu->setValue(QStringLiteral("ciktiAlma"), 1);
        key(q->gridSiparis, Qt::Key_F6);
        QVERIFY2(msgs.last().startsWith(QStringLiteral("Fiş yazdırılamadı")), qPrintable(msgs.last()));
        reg->setReports(output);

        q->edMusteriAdi->setText(QStringLiteral("Ali"));
        q->btnRaporAlma->click();
        const QString list = pdfText(output.last());
        const QString from = QDate::currentDate().addDays(-10).toString(QStringLiteral("dd.MM.yyyy"));
        QVERIFY2(list.contains(QStringLiteral("Teslim Alınan Tarih: ") + from), qPrintable(list));
        QVERIFY(list.contains(QStringLiteral("Müşteri Adı: Ali")));
        QVERIFY(list.contains(QStringLiteral("Parlak Halı Yıkama")));
        q->close();
        msgs.answerYes();
        s->close();
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestSiparisAlma)
#include "tst_siparisalma.moc"

