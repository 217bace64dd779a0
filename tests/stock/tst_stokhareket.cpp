// The stock movement list on a real window over a real database: every line on show, the search
// that drops lines without a quantity, each criterion (a day exactly, a kind and then a brand,
// names, numbers; typed quotes are text, letters in a number are refused with a message), a
// click that hands the movement to a stock entry screen opened for it, and the printed list.
#include "db/dataset.h"
#include "screen/dateedit.h"
#include "screen/grid.h"
#include "screen/registry.h"
#include "screen/reportoutput.h"
#include "screen/scriptedmessages.h"
#include "stock/stokgiris.h"
#include "stock/stokhareketsorgula.h"
#include "screentest.h"
#include "testdb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

using stock::Tfrmstokhareket;

// Drives Tfrmstokhareket through its widgets; messages go to ScriptedMessages and printed lists to
// RecordingReportOutput, so the tests read back message texts and the report object instead of
// dealing with dialogs.
class TestStokHareket : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    // Handed to the registry in initTestCase; each report the screen prints lands here, and init
    // empties it so counts cover one test only.
    screen::RecordingReportOutput recorded;
    // Created in initTestCase and shared by every screen the tests open;
    // clickOpensStockEntryWithTheMovement finds the entry screen it opened through it.
    std::unique_ptr<screen::Registry> reg;

    static db::Connection& c() { return testsupport::database(); }

    // Key clicks and focus checks need an active window, so this waits up to 2000 ms; a timeout
    // only warns and the test goes on.
    std::unique_ptr<Tfrmstokhareket> shown()
    {
        auto s = std::make_unique<Tfrmstokhareket>(*reg);
        s->show();
        s->activateWindow();
        if (!QTest::qWaitForWindowActive(s.get(), 2000))
            qWarning("window not active");
        return s;
    }
    // A missing widget name stops the whole run with qFatal rather than returning null to a test
    // that would dereference it.
    template <class W> static W* child(QWidget* s, const char* name)
    {
        auto* w = s->findChild<W*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    // "movement:product code" of the lines listed, sorted.
    static QStringList listed(Tfrmstokhareket* s)
    {
        // fetchAll comes first so that rowCount also counts rows not yet fetched.
        db::DataSet* ds = s->liste();
        ds->fetchAll();
        QStringList out;
        for (int i = 0; i < ds->rowCount(); ++i)
            out << ds->valueAt(i, "Hareket_Id").toString() + ":" + ds->valueAt(i, "urunkod").toString();
        // Sorted so comparisons ignore the list's order; duplicates stay, which is how the two
        // lines of movement 3 appear as "3:K1" twice.
        out.sort();
        return out;
    }

private slots:
    // Seeds once for every test: three products over two kinds and two brands, two dealers and
    // four movement lines on two days. Movement 3 has two K1 lines, one with quantity 0, so the
    // search can be seen dropping it.
    void initTestCase()
    {
        reg = std::make_unique<screen::Registry>(msgs);
        reg->setReports(recorded);
        // Errors raised while a screen works end up as messages in msgs, where the tests read
        // them.
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
        testsupport::clearTables({"urun_grup", "marka", "urun_tanimla", "cari", "stok_hareket"});
        c().exec("INSERT INTO urun_grup (Grup_Kod, Grup_Ad) VALUES ('Yün', 'Yün Halı'), ('Aks', 'Aksesuar')");
        c().exec("INSERT INTO marka (Marka_Kod, Marka_Ad) VALUES ('Mer', 'Merinos'), ('Atl', 'Atlas')");
        c().exec("INSERT INTO urun_tanimla (Urun_Kod, Urun_Cinsi, Urun_Ad, Birim, Net_Fiyat, KDV_Oran, Marka,"
                 " Urun_Satis, Urun_Alis) VALUES"
                 " ('H01', 'Yün', 'Halı Şampuanı', 'Adet', 10, 18, 'Mer', 12.5, 8),"
                 " ('A1', 'Aks', 'Askı', 'Adet', 5, 8, 'Mer', 4, 2.5),"
                 " ('K1', 'Yün', 'Kilim Yağı', 'Adet', 5, 18, 'Atl', 12.5, 9)");
        c().exec("INSERT INTO cari (Aboneno, cariad, carisoyad, C_Grup) VALUES"
                 " (7, 'Ahmet', 'Yıldız', 'BAYII'), (9, 'Mehmet', 'Kara', 'BAYII')");
        // islemturu 0 on every line is the kind the entry screen stores for goods in.
        c().exec("INSERT INTO stok_hareket (urunkod, stokyeri, islemtarihi, islemsaati, Miktar, Urun_Fiyat,"
                 " Toplam_Tutar, islemturu, AboneNo, Stok_kodu, Hareket_Id) VALUES"
                 " ('H01', 'Merkez', '2026-03-09', '2026-03-09 10:00', 10, 8, 80, 0, 7, 'ST-H01Merkez', 1),"
                 " ('A1', 'Merkez', '2026-03-10', '2026-03-10 09:00', 4, 2.5, 10, 0, 9, 'ST-A1Merkez', 2),"
                 " ('K1', 'Şube', '2026-03-10', '2026-03-10 11:00', 0, 9, 0, 0, 7, 'ST-K1Şube', 3),"
                 " ('K1', 'Şube', '2026-03-10', '2026-03-10 11:00', 6, 9, 54, 0, 7, 'ST-K1Şube', 3)");
    }

    void init()
    {
        msgs.clear();
        recorded.clear();
    }

    // One window serves every step, so each step puts its criterion back to empty; otherwise the
    // next expectation would be narrowed as well.
    void searchesByEveryCriterion()
    {
        auto s = shown();
        // Every line on show, the one without a quantity too; the first search drops it.
        QCOMPARE(listed(s.get()), (QStringList{"1:H01", "2:A1", "3:K1", "3:K1"}));
        child<QPushButton>(s.get(), "btnAra")->click();
        QCOMPARE(listed(s.get()), (QStringList{"1:H01", "2:A1", "3:K1"}));

        // A kind, then a brand, narrow the list; each change searches.
        auto* kind = child<QComboBox>(s.get(), "combouruncinsi");
        auto* brand = child<QComboBox>(s.get(), "combomarka");
        // Two kinds are seeded, plus the empty choice at index 0.
        QCOMPARE(kind->count(), 3); // every kind after the empty choice
        kind->setCurrentIndex(kind->findText("Yün Halı"));
        QCOMPARE(listed(s.get()), (QStringList{"1:H01", "3:K1"}));
        brand->setCurrentIndex(brand->findText("Atlas"));
        QCOMPARE(listed(s.get()), QStringList{"3:K1"});
        // Index 0 is the empty choice; each change searches again, leaving the list unfiltered.
        kind->setCurrentIndex(0);
        brand->setCurrentIndex(0);

        // The day exactly.
        auto* tarih = child<screen::DateEdit>(s.get(), "comboTarih");
        tarih->setValue(QDate(2026, 3, 9));
        // The signal is emitted by hand next to setValue, as an operator's edit would send it; the
        // search follows that signal.
        emit tarih->valueEdited(QDate(2026, 3, 9));
        QCOMPARE(listed(s.get()), QStringList{"1:H01"});
        // A null date takes the day out of the criteria.
        tarih->setValue(QDate());
        emit tarih->valueEdited(QDate());

        struct Case {
            const char* field;
            QString text;
            QStringList expected;
        };
        // "halı" finds "Halı Şampuanı" despite the case; "yıl" finds both lines of dealer 7
        // through Yıldız; "O'Neil" must yield no rows and no message; movement 3 lists once
        // because the zero-quantity line is already dropped.
        const Case cases[] = {
            {"edurunAdi", "halı", {"1:H01"}},
            {"edurunKodu", "K", {"3:K1"}},
            {"edAboneAdi", "Meh", {"2:A1"}},
            {"edSoyad", "yıl", {"1:H01", "3:K1"}},
            {"edSoyad", "O'Neil", {}},
            {"edAboneno", "9", {"2:A1"}},
            {"edhareketid", "3", {"3:K1"}},
        };
        // Each case clears its field afterwards, so criteria never add up across cases.
        for (const Case& k : cases) {
            auto* e = child<QLineEdit>(s.get(), k.field);
            e->setText(k.text);
            child<QPushButton>(s.get(), "btnAra")->click();
            QVERIFY2(listed(s.get()) == k.expected, k.field);
            e->clear();
        }
        // No message at all, so the quoted name was taken as text and did not break the search.
        QCOMPARE(msgs.count(), 0);

        // The customer number searches on Enter; letters there are refused with a message.
        auto* aboneno = child<QLineEdit>(s.get(), "edAboneno");
        aboneno->setFocus();
        QTest::keyClicks(aboneno, "7");
        QTest::keyClick(aboneno, Qt::Key_Return);
        QCOMPARE(listed(s.get()), (QStringList{"1:H01", "3:K1"}));
        // The field still holds "7", so the text searched is "7x".
        QTest::keyClicks(aboneno, "x");
        QTest::keyClick(aboneno, Qt::Key_Return);
        QCOMPARE(msgs.last(), QString("Abone No alanına yalnızca rakam giriniz."));
        QCOMPARE(listed(s.get()), QStringList{}); // a rejected search leaves no rows that look like results
    }

    // Nothing open beforehand proves the entry screen found below was opened by the click.
    void clickOpensStockEntryWithTheMovement()
    {
        QVERIFY(!reg->current<stock::Tfrmstok>());
        auto s = shown();
        auto* grid = child<screen::Grid>(s.get(), "viewStokHareket");
        // locate makes movement 2 the current row; its third column is clicked at the centre of
        // the cell's rectangle in viewport coordinates.
        QVERIFY(s->liste()->locate("Hareket_Id", 2));
        const QModelIndex cell = grid->model()->index(s->liste()->currentRow(), 2);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        QCOMPARE(msgs.texts(), QStringList());
        QVERIFY(!s->isVisible());
        auto* giris = reg->current<stock::Tfrmstok>();
        QVERIFY(giris && giris->isVisible());
        QCOMPARE(giris->hareketNo(), QString("2"));
        // Movement 2 was seeded with a single A1 line.
        QCOMPARE(giris->satirlar()->rowCount(), 1);
        QCOMPARE(giris->satirlar()->value("urunkod").toString(), QString("A1"));
        // Closed so the entry screen does not stay open after the test.
        giris->close();
    }

    // The product code is typed but Ara is not pressed: the print must still follow the field, so
    // Askı is absent.
    void listPrintedAsShown()
    {
        auto s = shown();
        child<QLineEdit>(s.get(), "edurunKodu")->setText("K1");
        child<QPushButton>(s.get(), "btnRapor")->click();
        QCOMPARE(msgs.count(), 0);
        QCOMPARE(recorded.count(), 1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("hareket.pdf");
        QVERIFY(recorded.last().exportPdf(pdf));
        QProcess p;
        // Needs pdftotext on the PATH; -layout keeps columns on their lines and "-" sends the text
        // to standard output.
        p.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(p.waitForFinished(20000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(text.contains("Stok Hareketleri") && text.contains("Kilim Yağı"), qPrintable(text));
        QVERIFY2(!text.contains("Askı"), qPrintable(text));
        // K1 has two seeded lines; "1 satır" shows the zero-quantity line is left out of the print
        // too.
        QVERIFY2(text.contains("1 satır"), qPrintable(text));
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestStokHareket)
#include "tst_stokhareket.moc"
