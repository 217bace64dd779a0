// The order book screens on real windows: confirming waiting single-line orders, correcting and
// cancelling orders (with their lines, in one transaction), and the order report list with its
// print marks.
#include "orders/orderbook.h"
#include "orders/raporAlma.h"
#include "orders/siparisiptal.h"
#include "orders/siparisonay.h"

#include "screen/application.h"
#include "screen/dateedit.h"
#include "screen/grid.h"
#include "screen/registry.h"
#include "screen/reportoutput.h"
#include "screen/scriptedmessages.h"
#include "db/dataset.h"
#include "db/errors.h"
#include "screentest.h"
#include "testdb.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

using namespace orders;

// Each test function opens its screen through the one registry that initTestCase builds, and
// checks the result both on the screen's data set and directly in the database through sql(). init
// empties the messages, the recorded reports and the five tables before every function and every
// data row, so no test depends on what an earlier one left behind.
class TestOrderBook : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    // Report runs are recorded here instead of printed, so orderReport can read the template name
    // and the rows that were handed over.
    screen::RecordingReportOutput output;
    // Declared after msgs and output, so it is destroyed before both of them. It is built with
    // msgs and given output in initTestCase.
    std::unique_ptr<screen::Registry> reg;

    db::Connection& c() { return testsupport::database(); }
    // Reads one value straight from the database, so a test can tell what was really stored apart
    // from what the screen's data set holds.
    QVariant sql(const QString& s, const QVariantList& p = {}) { return c().scalar(s, p); }

    // Inserts a header with payment, delivery and totals at 0, then `lines` identical lines of
    // product 'Mar-Hal-Yün'. Passing lines = 0 gives an order without lines, and ciktiAlma sets
    // the header's print mark.
    void order(qlonglong no, const QString& ad, const QString& soyad, const QDate& tarih, int lines = 1,
               int ciktiAlma = 0)
    {
        c().exec(QStringLiteral("INSERT INTO siparis_master (SiparisNo, musAd, musSoyad, Teslimalinan_Tarih, OdemeDurumu,"
                                " Odenen_Tutar, Toplam_Tutar, TeslimDurumu, ciktiAlma) VALUES (?, ?, ?, ?, 0, 0, 0, 0, ?)"),
                 {no, ad, soyad, tarih.startOfDay(), ciktiAlma});
        // Every line has Adet 4, so counting lines and adding up Adet give different figures.
        // Order 1 of orderReport, with 3 lines, shows halıadedi 3, not 12.
        for (int i = 0; i < lines; ++i)
            c().exec(QStringLiteral("INSERT INTO siparis_detay (SiparisNo, HaliTipi, m2, Birim_Fiyat, Tutar, Adet)"
                                    " VALUES (?, 'Mar-Hal-Yün', 1, 10, 10, 4)"),
                     {no});
    }
    // Sets the check state through the grid's model, in the column found by field name, the way a
    // click would. A failing QVERIFY returns from tick only, and the calling test then goes on.
    static void tick(screen::Grid* g, int row, const QString& field, bool on)
    {
        auto* m = g->model();
        QVERIFY(m->setData(m->index(row, g->columnOfField(field)), on ? Qt::Checked : Qt::Unchecked,
                           Qt::CheckStateRole));
    }

private slots:
    // Runs once, before any test. Settings are isolated before the registry exists, and errors
    // raised by the screens are routed to the registry's handler, whose messages msgs captures.
    void initTestCase()
    {
        testsupport::isolateSettings();
        reg = std::make_unique<screen::Registry>(msgs);
        reg->setReports(output);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
    }

    // Runs before every test function and before each data row. Each cancellationSearch row
    // therefore starts from empty tables and inserts its own five orders.
    void init()
    {
        msgs.clear();
        output.clear();
        testsupport::clearTables({QStringLiteral("siparis_master"), QStringLiteral("siparis_detay"),
                                  QStringLiteral("siparis"), QStringLiteral("cari"), QStringLiteral("urun_tanimla")});
    }

    void confirmingWaitingOrders()
    {
        c().exec(QStringLiteral("INSERT INTO urun_tanimla (Urun_Kod, Urun_Cinsi, Urun_Ad, Birim, Net_Fiyat, KDV_Oran, Marka)"
                                " VALUES ('Mar-Hal-Yün', 'HAL', 'Yün Halı', 'm2', 10, 18, 'MAR')"));
        // Customer 41 has an account name, 42 only its own name; 99 does not exist.
        c().exec(QStringLiteral("INSERT INTO cari (Aboneno, abonead, abonesoyad, cariad, carisoyad) VALUES"
                                " (41, 'Ali', 'Kaya', 'Alihan', 'Kayalı'), (42, 'Ayşe', 'Şahin', NULL, NULL)"));
        // Hareket_Id 1 has a known customer and product. Id 2 has the unknown product 'Yok' and
        // customer 42, who has no account name. Id 3 has the unknown customer 99. Id 4 is already
        // confirmed (SiparisDurumu 1).
        c().exec(QStringLiteral("INSERT INTO siparis (UrunKodu, Miktar, Birim_Fiyat, Net_Tutar, Aboneno, Hareket_Id,"
                                " SiparisDurumu) VALUES ('Mar-Hal-Yün', 2, 10, 20, 41, 1, 0), ('Yok', 1, 5, 5, 42, 2, 0),"
                                " ('Mar-Hal-Yün', 1, 10, 10, 99, 3, 0), ('Mar-Hal-Yün', 1, 10, 10, 41, 4, 1)"));
        auto* s = reg->open<TfrmsiparisOnaylama>(screen::Registry::Beside);
        db::DataSet* q = s->quSiparis;
        QCOMPARE(q->rowCount(), 3); // the confirmed one is not listed
        QCOMPARE(q->value(QStringLiteral("cariad")).toString(), QStringLiteral("Alihan"));
        QCOMPARE(q->value(QStringLiteral("urunAdi")).toString(), QStringLiteral("Yün Halı"));
        // Rows whose product or customer is missing stay in the list, with their names empty,
        // instead of dropping out.
        QVERIFY(q->locate(QStringLiteral("Hareket_Id"), 2));
        QCOMPARE(q->value(QStringLiteral("carisoyad")).toString(), QStringLiteral("Şahin"));
        QVERIFY(q->value(QStringLiteral("urunAdi")).toString().isEmpty());
        QVERIFY(q->locate(QStringLiteral("Hareket_Id"), 3));
        QVERIFY(q->value(QStringLiteral("cariad")).toString().isEmpty());

        // Ticking and leaving the row confirms the order; it leaves the list.
        QVERIFY(q->first());
        tick(s->gridSiparis, 0, QStringLiteral("SiparisDurumu"), true);
        // Moving the current index to row 1 is what leaves row 0, and leaving the row stores the
        // tick.
        s->gridSiparis->setCurrentIndex(s->gridSiparis->model()->index(1, 1));
        QCOMPARE(sql(QStringLiteral("SELECT SiparisDurumu FROM siparis WHERE Hareket_Id = 1")).toInt(), 1);
        // The row's removal from the list is polled for up to 1000 ms instead of being checked
        // once.
        QTRY_COMPARE_WITH_TIMEOUT(q->rowCount(), 2, 1000);
        QVERIFY(!q->locate(QStringLiteral("Hareket_Id"), 1));

        // Enter in "Adı  :" narrows to that first name; a name nobody has lists nothing.
        s->edAd->setText(QStringLiteral("Ayşe"));
        QTest::keyClick(s->edAd, Qt::Key_Return);
        QCOMPARE(q->rowCount(), 1);
        QCOMPARE(q->value(QStringLiteral("Hareket_Id")).toInt(), 2);
        s->edAd->setText(QStringLiteral("Kimse"));
        QTest::keyClick(s->edAd, Qt::Key_Return);
        QVERIFY(q->isEmpty());

        // A tick left on the current row is stored when the screen closes.
        s->edAd->clear();
        QTest::keyClick(s->edAd, Qt::Key_Return);
        // After Id 1 was confirmed, Ids 2 and 3 are still waiting. Ticking 3 and closing leaves
        // only Id 2 at 0, hence the count of 1.
        QVERIFY(q->locate(QStringLiteral("Hareket_Id"), 3));
        tick(s->gridSiparis, q->currentRow(), QStringLiteral("SiparisDurumu"), true);
        QVERIFY(s->close());
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM siparis WHERE SiparisDurumu = 0")).toInt(), 1);
    }

    void cancellationSearch_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("soyad");
        // -1 leaves the date edit untouched. Orders 1 to 4 are dated 0, 5, 10 and 30 days ago.
        // With a start of 10 days ago, orders 1, 2 and 3 are listed. With the range 10 to 5 days
        // ago, orders 2 and 3 are listed, so both ends count. With an end alone of 20 days ago,
        // only order 4 is listed.
        QTest::addColumn<int>("fromDaysAgo"); // -1: no date
        QTest::addColumn<int>("toDaysAgo");
        QTest::addColumn<QString>("no");
        QTest::addColumn<QList<int>>("listed");
        QTest::newRow("all") << "" << "" << -1 << -1 << "" << QList<int>{1, 2, 3, 4};
        // "Al" matches the start of Ali and Alper. A "%" matches nobody, so it is taken as a
        // literal character.
        QTest::newRow("name") << "Al" << "" << -1 << -1 << "" << QList<int>{1, 2};
        QTest::newRow("name and surname") << "Al" << "Ka" << -1 << -1 << "" << QList<int>{1};
        QTest::newRow("start date alone") << "" << "" << 10 << -1 << "" << QList<int>{1, 2, 3};
        QTest::newRow("both dates") << "" << "" << 10 << 5 << "" << QList<int>{2, 3};
        QTest::newRow("end date alone") << "" << "" << -1 << 20 << "" << QList<int>{4};
        QTest::newRow("number") << "" << "" << -1 << -1 << "3" << QList<int>{3};
        QTest::newRow("wildcards are letters") << "%" << "" << -1 << -1 << "" << QList<int>{};
    }
    void cancellationSearch()
    {
        QFETCH(QString, ad);
        QFETCH(QString, soyad);
        QFETCH(int, fromDaysAgo);
        QFETCH(int, toDaysAgo);
        QFETCH(QString, no);
        QFETCH(QList<int>, listed);
        const QDate today = QDate::currentDate();
        order(1, QStringLiteral("Ali"), QStringLiteral("Kaya"), today);
        order(2, QStringLiteral("Alper"), QStringLiteral("Şahin"), today.addDays(-5));
        order(3, QStringLiteral("Ayşe"), QStringLiteral("Kara"), today.addDays(-10));
        order(4, QStringLiteral("Veli"), QStringLiteral("Kaya"), today.addDays(-30));
        // Same name and date as order 1, but SiparisNo 0 is excluded even when every field is
        // empty.
        order(0, QStringLiteral("Ali"), QStringLiteral("Kaya"), today); // never listed
        auto* s = reg->open<Tfrmsiparisiptal>(screen::Registry::Beside);
        s->edMusteriAdi->setText(ad);
        s->edMusteriSoyadi->setText(soyad);
        if (fromDaysAgo >= 0)
            s->edBaslangic->setValue(today.addDays(-fromDaysAgo));
        if (toDaysAgo >= 0)
            s->edBitis->setValue(today.addDays(-toDaysAgo));
        s->edSiparisNo->setText(no);
        s->btnAra->click();
        s->quSiparis->fetchAll();
        QList<int> got;
        for (int r = 0; r < s->quSiparis->rowCount(); ++r)
            got << s->quSiparis->valueAt(r, QStringLiteral("SiparisNo")).toInt();
        // The lists are compared in order, so for these rows the screen lists the orders by
        // ascending SiparisNo.
        QCOMPARE(got, listed);
        s->close();
    }

    void correctingAndCancelling()
    {
        const QDate today = QDate::currentDate();
        order(1, QStringLiteral("Ali"), QStringLiteral("Kaya"), today, 2);
        order(2, QStringLiteral("Alper"), QStringLiteral("Şahin"), today, 3);
        order(3, QStringLiteral("Ayşe"), QStringLiteral("Kara"), today, 1);
        auto* s = reg->open<Tfrmsiparisiptal>(screen::Registry::Beside);
        db::DataSet* q = s->quSiparis;
        QCOMPARE(q->rowCount(), 3);

        // A corrected name is stored when the row is left.
        QVERIFY(q->locate(QStringLiteral("SiparisNo"), 3));
        q->setValue(QStringLiteral("musAd"), QStringLiteral("Ayşegül"));
        // Moving to the first row leaves order 3, and leaving the row stores the corrected name.
        QVERIFY(q->first());
        QCOMPARE(sql(QStringLiteral("SELECT musAd FROM siparis_master WHERE SiparisNo = 3")).toString(),
                 QStringLiteral("Ayşegül"));

        // Not a number: a clear message, and nothing listed that could be deleted.
        s->edSiparisNo->setText(QStringLiteral("2x"));
        QVERIFY(msgs.last().contains(QStringLiteral("2x")));
        QVERIFY(!q->isOpen());
        s->btnListeyiSil->click();
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM siparis_master")).toInt(), 3);
        s->edSiparisNo->clear();

        // The current order goes with its lines.
        QVERIFY(q->locate(QStringLiteral("SiparisNo"), 3));
        // Deletes the current order 3 together with its single line. The list drops from 3 to 2.
        s->btnSeciliSil->click();
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM siparis_detay WHERE SiparisNo = 3")).toInt(), 0);
        QCOMPARE(q->rowCount(), 2);

        // Deleting the listed orders asks once with their number, No by default; No keeps them.
        s->edMusteriAdi->setText(QStringLiteral("Alp"));
        QCOMPARE(q->rowCount(), 1);
        msgs.clear();
        s->btnListeyiSil->click();
        QCOMPARE(msgs.count(), 1);
        // No answerYes was scripted, and the one question gets No as its answer, so both remaining
        // orders are kept.
        QVERIFY(msgs.last().contains(QStringLiteral("1 sipariş")));
        QCOMPARE(msgs.lastShown().buttons, screen::Buttons::YesNoDefaultNo);
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM siparis_master")).toInt(), 2);

        // Yes: the listed orders and their lines go; the others stay whole.
        s->edMusteriAdi->clear();
        QCOMPARE(q->rowCount(), 2);
        s->edMusteriAdi->setText(QStringLiteral("Alper"));
        // The Yes answer is queued before the click that asks the question.
        msgs.answerYes();
        s->btnListeyiSil->click();
        QVERIFY(q->isEmpty());
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM siparis_master WHERE SiparisNo = 2")).toInt(), 0);
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM siparis_detay WHERE SiparisNo = 2")).toInt(), 0);
        // Order 1 keeps both of its lines, because only the listed order 2 was removed.
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM siparis_detay WHERE SiparisNo = 1")).toInt(), 2);

        // An order added at another desk between the question and the deletion: nothing goes.
        order(5, QStringLiteral("Can"), QStringLiteral("Er"), today, 1);
        // An empty search matches every header, which here means orders 1 and 5. The expected
        // count of 1 no longer holds, so ConflictError is raised and nothing is removed: 2 headers
        // remain, plus order 1's 2 lines and order 5's 1 line. With the matching count of 2, both
        // orders and all 3 lines go.
        const db::Criteria all = orderHeaderCriteria({});
        QVERIFY_THROWS_EXCEPTION(db::ConflictError, removeOrders(c(), all, 1));
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM siparis_master")).toInt(), 2);
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM siparis_detay")).toInt(), 3);
        QCOMPARE(removeOrders(c(), all, 2), 2);
        QCOMPARE(sql(QStringLiteral("SELECT COUNT(*) FROM siparis_detay")).toInt(), 0);
        s->close();
    }

    void orderReport()
    {
        const QDate today = QDate::currentDate();
        order(1, QStringLiteral("Ali"), QStringLiteral("Kaya"), today, 3);
        order(2, QStringLiteral("Alper"), QStringLiteral("Şahin"), today.addDays(-1), 1, 1);
        order(3, QStringLiteral("Ayşe"), QStringLiteral("Kara"), today, 2);
        order(4, QStringLiteral("Veli"), QStringLiteral("Can"), today, 0); // no lines: not listed
        auto* s = reg->open<TfrmraporAlma>(screen::Registry::Beside);
        db::DataSet* q = s->quRapor;
        // Order 4 has no lines, so it is left out. The footer's 6 is 3 + 1 + 2 lines from orders
        // 1, 2 and 3.
        QCOMPARE(q->serverCount(), 3);
        QVERIFY(q->locate(QStringLiteral("siparisNo"), 1));
        QCOMPARE(q->value(QStringLiteral("halıadedi")).toInt(), 3); // lines, whatever their Adet
        QCOMPARE(s->gridRapor->footerText(QStringLiteral("halıadedi")), QStringLiteral("6"));
        // The footer adds up the lines of the orders listed: the same figures as the sums over the
        // listed orders themselves.
        auto footerIsTheListsSums = [&] {
            const QVariantList sums = q->aggregates({QStringLiteral("SUM(`Toplam_Tutar`)"), QStringLiteral("COUNT(*)"),
                                                     QStringLiteral("SUM(`halıadedi`)")});
            QCOMPARE(s->gridRapor->footerText(QStringLiteral("Toplam_Tutar")),
                     db::DataSet::displayText(sums[0].isNull() ? 0.0 : sums[0].toDouble(), QMetaType::Double));
            QCOMPARE(s->gridRapor->footerText(QStringLiteral("halıadedi")), QString::number(sums[2].toLongLong()));
        };
        // The lines are changed behind the screen, and Ara queries again, so the footer must
        // follow the new amounts.
        c().exec(QStringLiteral("UPDATE siparis_detay SET Tutar = 12.5 WHERE SiparisNo = 3"));
        s->btnAra->click();
        footerIsTheListsSums();

        // The fields act on "Ara" only.
        s->edTarih->setValue(today);
        // Setting the date alone changes nothing. After Ara, only orders 1 and 3 are dated today,
        // because order 2 is from yesterday.
        QCOMPARE(q->serverCount(), 3);
        s->btnAra->click();
        QCOMPARE(q->serverCount(), 2);
        footerIsTheListsSums();

        // A mark is stored when the row is left; printing lists the marked orders only.
        QVERIFY(q->locate(QStringLiteral("siparisNo"), 3));
        // Order 3 is marked, and first() leaves its row, which stores the mark.
        tick(s->gridRapor, q->currentRow(), QStringLiteral("ciktiAlma"), true);
        QVERIFY(q->first());
        QCOMPARE(sql(QStringLiteral("SELECT ciktiAlma FROM siparis_master WHERE SiparisNo = 3")).toInt(), 1);
        // Order 2 is marked too, but it is outside the current date-filtered list, so the printout
        // has exactly one row: order 3.
        s->btnRaporAl->click();
        QCOMPARE(output.count(), 1);
        QCOMPARE(output.last().templateName(), QStringLiteral("teravel_siparisSorgulama"));
        const auto rows = output.last().rows(QStringLiteral("frxsiparissorgulamaRapor"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(QStringLiteral("siparisNo")).toInt(), 3);
        // Name and surname are joined with a space here. The receipt in tst_orderdata joins them
        // without one.
        QCOMPARE(rows.first().value(QStringLiteral("AdSoyad")).toString(), QStringLiteral("Ayşe Kara"));

        // The marked-only narrowing stays for later searches.
        s->edTarih->setValue(QDate());
        s->btnAra->click();
        QCOMPARE(q->serverCount(), 2); // orders 2 and 3 are marked
        footerIsTheListsSums();
        // Every order was inserted with OdemeDurumu 0, so asking for paid orders lists none, and
        // the footer must show 0.
        s->cbOdemesiYapilanlar->setCheckState(Qt::Checked);
        s->btnAra->click();
        QCOMPARE(q->serverCount(), 0);
        footerIsTheListsSums();
        // A number that is not numeric closes the list on Ara instead of querying.
        s->edSiparisNo->setText(QStringLiteral("x"));
        s->btnAra->click();
        QVERIFY(!q->isOpen());
        s->close();
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestOrderBook)
#include "tst_orderbook.moc"
