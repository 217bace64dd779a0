// The grid over a real table: the empty-grid text, footer sums and counts from the server over
// the same conditions (refreshed on refresh, post and delete; over a grouped query too, all
// figures in one statement), check-box columns storing 1 and
// 0, read-only columns, the current row following the data set both ways, and rows read in
// batches as the grid scrolls; an error in a cell is reported and the grid keeps taking what is
// typed.
#include "screen/errorhandler.h"
#include "screen/grid.h"
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "db/dataset.h"
#include "screentest.h"
#include "testdb.h"

#include <QHeaderView>

class TestGrid : public QObject {
    Q_OBJECT

    db::Connection& c() { return testsupport::database(); }

    static QImage image(QWidget& w)
    {
        return w.grab().toImage();
    }

private slots:
    void initTestCase()
    {
        c().exec("CREATE TABLE gr_satir (id INT AUTO_INCREMENT PRIMARY KEY, ad VARCHAR(40), tutar DOUBLE,"
                 " adet INT, odendi INT NOT NULL DEFAULT 0) ENGINE=InnoDB");
    }

    void init() { testsupport::clearTables({"gr_satir"}); }

    void emptyTextIsDrawnOnlyWithoutRows()
    {
        db::DataSet ds;
        ds.setTable("gr_satir");
        ds.open();
        screen::Grid with, without;
        for (screen::Grid* g : {&with, &without}) {
            g->resize(400, 200);
            g->setDataSet(&ds);
            g->addColumn("ad", "Adı");
        }
        with.setEmptyText("Kriterlere Uygun Veri Bulunamadı");
        QCOMPARE(with.emptyText(), QString("Kriterlere Uygun Veri Bulunamadı"));
        QVERIFY(image(with) != image(without)); // the text is drawn in the empty grid

        c().exec("INSERT INTO gr_satir (ad) VALUES ('Ali')");
        ds.refresh();
        QCOMPARE(with.model()->rowCount(), 1);
        QCOMPARE(image(with), image(without)); // and not once there are rows
    }

    void footerSumsAndCountsFollowTheData()
    {
        c().exec("INSERT INTO gr_satir (ad, tutar, adet) VALUES ('Ayşe', 10.25, 2), ('Ali', 20, 3), ('Veli', 100, 50)");
        db::DataSet ds;
        ds.setTable("gr_satir");
        ds.setCriteria(db::Criteria().beginsWith("ad", "A"));
        ds.addCalculated("toplam", QMetaType::Double, [](const db::DataSet& d, int r) {
            return d.valueAt(r, "tutar").toDouble() * d.valueAt(r, "adet").toInt();
        });
        screen::Grid g;
        g.setDataSet(&ds);
        g.addColumn("ad", "Adı").addColumn("tutar", "Tutar").addColumn("adet", "Adet");
        g.addFooterCount("ad", "%1 kayıt");
        g.addFooterSum("tutar");
        g.addFooterSum("adet");
        QCOMPARE(g.footerText("tutar"), QString()); // nothing while closed
        ds.open();
        QCOMPARE(g.footerText("ad"), QString("2 kayıt"));
        QCOMPARE(g.footerText("tutar"), QString("30,25"));
        QCOMPARE(g.footerText("adet"), QString("5"));

        ds.append();
        ds.setValue("ad", "Aslı");
        ds.setValue("tutar", 0.5);
        ds.post();
        QCOMPARE(g.footerText("ad"), QString("3 kayıt"));
        QCOMPARE(g.footerText("tutar"), QString("30,75"));

        ds.filter(db::Criteria().beginsWith("ad", "V"));
        QCOMPARE(g.footerText("tutar"), QString("100,00"));
        ds.remove();
        QCOMPARE(g.footerText("ad"), QString("0 kayıt"));
        QCOMPARE(g.footerText("tutar"), QString("0,00"));

        // A total over an expression, for a calculated column.
        ds.filter({});
        g.addColumn("toplam", "Toplam");
        g.addFooterSum("toplam", "SUM(tutar * adet)");
        QCOMPARE(g.footerText("toplam"), QString("80,50")); // 10.25*2 + 20*3 (Aslı has no adet)
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
    }

    // Over a grouped query: the figures are those of the rows the criteria select, not of the
    // rows read so far, and all of them come from one statement (each would otherwise run the
    // whole grouped query again).
    void footerOfAGroupedQueryInOneStatement()
    {
        c().exec("CREATE TABLE gr_siparis (no INT PRIMARY KEY, odenen DOUBLE NOT NULL) ENGINE=InnoDB");
        c().exec("CREATE TABLE gr_kalem (id INT AUTO_INCREMENT PRIMARY KEY, no INT NOT NULL, tutar DOUBLE NOT NULL)"
                 " ENGINE=InnoDB");
        // Order 1: two lines, 30 paid; order 2: one line; order 3: no lines, so not listed.
        c().exec("INSERT INTO gr_siparis VALUES (1, 30), (2, 0), (3, 0)");
        c().exec("INSERT INTO gr_kalem (no, tutar) VALUES (1, 100), (1, 50), (2, 20.5)");
        auto selects = [this] {
            QSqlQuery q = c().exec("SHOW SESSION STATUS LIKE 'Com_select'");
            return q.next() ? q.value(1).toLongLong() : -1;
        };

        db::DataSet ds;
        ds.setQuery("SELECT s.no, SUM(l.tutar) AS Toplam, s.odenen FROM gr_siparis s JOIN gr_kalem l ON l.no = s.no", {},
                    {}, "s.no");
        ds.setFetchBatch(1);
        screen::Grid g;
        g.setDataSet(&ds);
        g.addFooterSum("Toplam");
        g.addFooterSum("Kalan", "SUM(Toplam - odenen)");
        g.addFooterCount("no", "%1 kayıt");
        ds.open();
        QCOMPARE(ds.rowCount(), 1);
        QCOMPARE(g.footerText("Toplam"), QString("170,50"));
        QCOMPARE(g.footerText("Kalan"), QString("140,50"));
        QCOMPARE(g.footerText("no"), QString("2 kayıt"));

        const qlonglong before = selects();
        g.refreshFooter();
        QCOMPARE(selects() - before, 1);

        ds.filter(db::Criteria().equals("s.no", 2));
        QCOMPARE(g.footerText("Toplam"), QString("20,50"));
        QCOMPARE(g.footerText("no"), QString("1 kayıt"));
    }

    void checkBoxAndReadOnlyColumns()
    {
        c().exec("INSERT INTO gr_satir (ad, odendi) VALUES ('Ali', 0), ('Can', 1)");
        db::DataSet ds;
        ds.setTable("gr_satir");
        ds.open();
        screen::Grid g;
        g.setDataSet(&ds);
        g.addColumn("ad", "Adı", screen::Grid::ReadOnly).addColumn("odendi", "Ödendi", screen::Grid::CheckBox);
        QCOMPARE(g.model()->headerData(1, Qt::Horizontal).toString(), QString("Ödendi"));
        QVERIFY(!(g.model()->flags(g.model()->index(0, 0)) & Qt::ItemIsEditable));
        QCOMPARE(g.model()->data(g.model()->index(1, 1), Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(g.model()->setData(g.model()->index(0, 1), Qt::Checked, Qt::CheckStateRole));
        ds.post();
        QVERIFY(g.model()->setData(g.model()->index(1, 1), Qt::Unchecked, Qt::CheckStateRole));
        ds.post();
        QCOMPARE(c().scalar("SELECT GROUP_CONCAT(odendi ORDER BY id) FROM gr_satir").toString(), QString("1,0"));
    }

    void currentRowBothWaysAndLazyFetch()
    {
        for (int i = 0; i < 60; ++i)
            c().exec("INSERT INTO gr_satir (ad) VALUES (?)", {QString("Kişi %1").arg(i, 2, 10, QChar('0'))});
        db::DataSet ds;
        ds.setTable("gr_satir");
        ds.setFetchBatch(20);
        ds.open();
        screen::Grid g;
        g.resize(300, 200);
        g.setDataSet(&ds);
        g.addColumn("ad", "Adı");
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QCOMPARE(g.currentIndex().row(), 0);
        QCOMPARE(g.model()->headerData(0, Qt::Vertical).toString(), QString("▶")); // row indicator

        ds.moveTo(5);
        QCOMPARE(g.currentIndex().row(), 5);
        g.setCurrentIndex(g.model()->index(3, 0));
        QCOMPARE(ds.currentRow(), 3);
        QCOMPARE(g.model()->headerData(3, Qt::Vertical).toString(), QString("▶"));

        // A new row dropped again: the view's own move of its current row saves nothing.
        ds.setRequired("ad");
        ds.append();
        ds.setValue("tutar", 1.5);
        const int rows = ds.rowCount();
        ds.cancel();
        QCOMPARE(ds.state(), db::DataSet::State::Browse);
        QCOMPARE(ds.rowCount(), rows - 1);
        ds.moveTo(3);

        QVERIFY(ds.rowCount() < 60);
        for (int i = 0; i < 10 && ds.canFetchMore(); ++i) {
            g.scrollToBottom();
            QCoreApplication::processEvents();
        }
        QCOMPARE(ds.rowCount(), 60);
        QCOMPARE(ds.currentRow(), 3);
    }

    // A reference list: typing finds a row and never overwrites the cell; Enter edits.
    void referenceGridKeepsItsCellOnTyping()
    {
        c().exec("INSERT INTO gr_satir (ad) VALUES ('Adana'), ('Bursa'), ('Rize'), ('Sinop')");
        db::DataSet ds;
        ds.setTable("gr_satir");
        ds.setOrderBy("id");
        ds.open();
        screen::Grid g;
        g.setDataSet(&ds);
        g.addColumn("id", "No").addColumn("ad", "Adı");
        g.setTypingEdits(false);
        g.setSearchField("ad");
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        g.setFocus();
        g.setCurrentIndex(g.model()->index(0, 0));

        QTest::keyClicks(&g, "Ri");
        QVERIFY(!g.indexWidget(g.currentIndex())); // no editor opened
        QCOMPARE(ds.currentRow(), 2);
        QVERIFY(!ds.hasPendingChanges());
        QCOMPARE(c().scalar("SELECT GROUP_CONCAT(ad ORDER BY id) FROM gr_satir").toString(),
                 QString("Adana,Bursa,Rize,Sinop"));

        g.setCurrentIndex(g.model()->index(2, 1));
        QTest::keyClick(&g, Qt::Key_Return);
        QVERIFY(g.indexWidget(g.currentIndex()));
    }

    // Columns fit their content when rows are read again; decimals read the Turkish way.
    void columnsFitAndDecimalsAreTurkish()
    {
        db::DataSet ds;
        ds.setTable("gr_satir");
        ds.open();
        screen::Grid g;
        g.resize(300, 200);
        g.setDataSet(&ds);
        g.addColumn("ad", "Adı").addColumn("tutar", "Tutar").addColumn("adet", "Adet");
        const QString address = "Çarşı Mahallesi Cumhuriyet Caddesi No 12";
        c().exec("INSERT INTO gr_satir (ad, tutar) VALUES (?, 1234.5)", {address});
        ds.refresh();
        QVERIFY(g.columnWidth(0) >= g.fontMetrics().horizontalAdvance(address));
        QVERIFY(g.horizontalHeader()->stretchLastSection());
        QCOMPARE(g.model()->index(0, 1).data().toString(), QString("1.234,50"));
        QCOMPARE(g.model()->index(0, 1).data(Qt::EditRole).toString(), QString("1.234,50"));
        QVERIFY(g.model()->setData(g.model()->index(0, 1), QString("25,50")));
        ds.post();
        QCOMPARE(c().scalar("SELECT tutar FROM gr_satir").toDouble(), 25.5);
    }

    void cellErrorLeavesTheGridUsable()
    {
        screen::ScriptedMessages msgs;
        screen::Registry reg(msgs);
        auto* app = static_cast<screen::Application*>(qApp);
        app->setErrorHandler(&reg.errors());
        db::DataSet ds;
        ds.setTable("gr_satir");
        ds.open();
        screen::Grid g;
        g.setDataSet(&ds);
        g.addColumn("ad", "Adı").addColumn("adet", "Adet");
        g.show();
        g.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&g));
        auto typeInto = [&](const QString& field, const char* text) {
            const QModelIndex at = g.model()->index(ds.currentRow(), g.columnOfField(field));
            g.setCurrentIndex(at);
            g.edit(at);
            QTest::keyClicks(QApplication::focusWidget(), text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::processEvents(); // the editor commits on a queued call
        };

        ds.append();
        typeInto("adet", "on iki"); // letters in a whole number: reported, naming the field
        QCOMPARE(msgs.count(), 1);
        QVERIFY2(msgs.last().contains("'adet'"), qPrintable(msgs.last()));
        QCOMPARE(ds.state(), db::DataSet::State::Insert);
        typeInto("adet", "12"); // the same cell takes a number afterwards
        QCOMPARE(ds.value("adet").toInt(), 12);
        ds.cancel();
        ds.append(); // and a new line after cancelling keeps what is typed
        typeInto("ad", "Ali");
        typeInto("adet", "3");
        ds.post();
        QCOMPARE(msgs.count(), 1);
        QCOMPARE(c().scalar("SELECT CONCAT(ad, adet) FROM gr_satir").toString(), QString("Ali3"));
        app->setErrorHandler(nullptr);
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestGrid)
#include "tst_grid.moc"
