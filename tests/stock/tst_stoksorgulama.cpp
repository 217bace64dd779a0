// The stock query on a real window over a real database: what is left of each stock code (codes
// that went short stay out of the list), the value of what is left and its total, the place, count
// and price filters (a decimal comma as well as a point; letters are refused with a message), and
// the stock list printed to PDF, one group per place.
#include "db/dataset.h"
#include "screen/grid.h"
#include "screen/registry.h"
#include "screen/reportoutput.h"
#include "screen/scriptedmessages.h"
#include "stock/stoksorgulama.h"
#include "screentest.h"
#include "testdb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

using stock::Tfrmstoksorgulama;

// Drives Tfrmstoksorgulama through its widgets over seeded movement lines, reading messages from
// ScriptedMessages and the printed list from RecordingReportOutput.
class TestStokSorgulama : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    screen::RecordingReportOutput recorded;
    // Created once in initTestCase and reused by every window the tests open.
    std::unique_ptr<screen::Registry> reg;

    static db::Connection& c() { return testsupport::database(); }

    // Waits for activation because focus checks follow; a timeout only warns.
    std::unique_ptr<Tfrmstoksorgulama> shown()
    {
        auto s = std::make_unique<Tfrmstoksorgulama>(*reg);
        s->show();
        s->activateWindow();
        if (!QTest::qWaitForWindowActive(s.get(), 2000))
            qWarning("window not active");
        return s;
    }
    // Stops the run with qFatal on a missing widget name.
    template <class W> static W* child(QWidget* s, const char* name)
    {
        auto* w = s->findChild<W*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    // The stock codes listed, in the list's order.
    static QStringList listed(Tfrmstoksorgulama* s)
    {
        // fetchAll first so every row is counted; unlike a sort, the list's own order is kept,
        // since the tests check it.
        db::DataSet* ds = s->liste();
        ds->fetchAll();
        QStringList codes;
        for (int i = 0; i < ds->rowCount(); ++i)
            codes << ds->valueAt(i, "StokKodu").toString();
        return codes;
    }
    // Adds one line at price 1 with total equal to quantity, movement 1, dealer 7; the code is
    // built in SQL as "ST-" + code + place, so "H01" and "Merkez" give "ST-H01Merkez". tur follows
    // the entry screen's stored kinds: 0 in, 1 return, 2 out.
    static void line(const char* code, const char* place, int tur, int miktar)
    {
        c().exec("INSERT INTO stok_hareket (urunkod, stokyeri, islemtarihi, islemsaati, Miktar, Urun_Fiyat,"
                 " Toplam_Tutar, islemturu, AboneNo, Stok_kodu, Hareket_Id)"
                 " VALUES (?, ?, CURDATE(), NOW(), ?, 1, ?, ?, 7, CONCAT('ST-', ?, ?), 1)",
                 {code, QString::fromUtf8(place), miktar, miktar, tur, code, QString::fromUtf8(place)});
    }

private slots:
    void initTestCase()
    {
        reg = std::make_unique<screen::Registry>(msgs);
        reg->setReports(recorded);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
        testsupport::clearTables({"urun_grup", "marka", "urun_tanimla", "stok_hareket", "firma"});
        // The company name appears at the head of the printed list.
        c().exec("INSERT INTO firma (Firma_Ad) VALUES ('Parlak Halı Yıkama')");
        c().exec("INSERT INTO urun_grup (Grup_Kod, Grup_Ad) VALUES ('Yün', 'Yün Halı'), ('Aks', 'Aksesuar')");
        c().exec("INSERT INTO marka (Marka_Kod, Marka_Ad) VALUES ('Mer', 'Merinos'), ('Atl', 'Atlas')");
        c().exec("INSERT INTO urun_tanimla (Urun_Kod, Urun_Cinsi, Urun_Ad, Birim, Net_Fiyat, KDV_Oran, Marka,"
                 " Urun_Satis, Urun_Alis) VALUES"
                 " ('H01', 'Yün', 'Halı Şampuanı', 'Adet', 10, 18, 'Mer', 12.5, 8),"
                 " ('A1', 'Aks', 'Askı', 'Adet', 5, 8, 'Mer', 4, 2.5),"
                 " ('K1', 'Yün', 'Kilim Yağı', 'Adet', 5, 18, 'Atl', 12.5, 9)");
        // With these lines: H01 Merkez 10 − 3 = 7, H01 Şube 5 + 2 = 7, A1 Merkez 4, K1 Şube 0.
        line("H01", "Merkez", 0, 10);
        line("H01", "Merkez", 2, 3);  // 7 left
        line("H01", "Şube", 0, 5);
        line("H01", "Şube", 1, 2);    // 7 left, 2 of them returned
        line("A1", "Merkez", 0, 4);   // 4 left
        line("K1", "Şube", 0, 3);
        line("K1", "Şube", 2, 3);     // 0 left
        // A1 at Şube goes 2 in, 2 out; with the in line deleted below, only the 2 out remain and
        // the code goes short.
        line("A1", "Şube", 0, 2);
        line("A1", "Şube", 2, 2);
        // The incoming line deleted after its units went out: the code is short and not listed.
        c().exec("DELETE FROM stok_hareket WHERE Stok_kodu = 'ST-A1Şube' AND islemturu = 0");
    }

    // recorded is not cleared here; stockListPrintedByPlace is the only test that prints, so its
    // count of 1 holds.
    void init() { msgs.clear(); }

    // ST-K1Şube has 0 left and stays listed; only ST-A1Şube, gone short, is missing.
    void whatIsLeftAndItsValue()
    {
        auto s = shown();
        QCOMPARE(listed(s.get()), (QStringList{"ST-A1Merkez", "ST-H01Merkez", "ST-H01Şube", "ST-K1Şube"}));
        db::DataSet* ds = s->liste();
        QVERIFY(ds->locate("StokKodu", "ST-H01Şube"));
        QCOMPARE(ds->value("Kalan_Adet").toInt(), 7);
        // The 2 returned units of ST-H01Şube.
        QCOMPARE(ds->value("bosstokadedi").toInt(), 2);
        // The value of what is left: 7 × 12.5 with 18 % VAT.
        QCOMPARE(ds->value("ToplamTutar").toDouble(), 103.25);
        // 103.25 + 103.25 + 4 × 4 × 1.08 + 0
        auto* grid = child<screen::Grid>(s.get(), "viewStok");
        // Checked with contains because the footer's number format is not fixed here; the sum is
        // 103.25 + 103.25 + 17.28 = 223.78.
        QVERIFY2(grid->footerText("ToplamTutar").contains("223"), qPrintable(grid->footerText("ToplamTutar")));
        QCOMPARE(msgs.count(), 0);
    }

    void placeCountAndPriceFilters()
    {
        auto s = shown();
        auto* place = child<QComboBox>(s.get(), "combostokyeri");
        auto* adet = child<QLineEdit>(s.get(), "edAdet");
        auto* fiyat = child<QLineEdit>(s.get(), "edFiyat");
        auto* ara = child<QPushButton>(s.get(), "btnAra");

        // ST-A1Şube is short, so only two Şube codes remain.
        place->setCurrentIndex(place->findText("Şube")); // a change searches
        QCOMPARE(listed(s.get()), (QStringList{"ST-H01Şube", "ST-K1Şube"}));
        place->setCurrentIndex(0);
        QCOMPARE(listed(s.get()).size(), 4);

        struct Case {
            const char* adet;
            const char* fiyat;
            QStringList expected;
        };
        // The price is the sale price and must match exactly: "12,5" and "12.5" find H01 and K1,
        // "4" finds A1, "12,4" nothing. The count is what is left: "0" finds K1, "7" with 12.5
        // finds H01 in both places. The last case empties both fields and shows all four again.
        const Case cases[] = {
            {"", "12,5", {"ST-H01Merkez", "ST-H01Şube", "ST-K1Şube"}},
            {"", "12.5", {"ST-H01Merkez", "ST-H01Şube", "ST-K1Şube"}},
            {"", "4", {"ST-A1Merkez"}},
            {"", "12,4", {}},
            {"0", "", {"ST-K1Şube"}},
            {"7", "12,5", {"ST-H01Merkez", "ST-H01Şube"}},
            {"", "", {"ST-A1Merkez", "ST-H01Merkez", "ST-H01Şube", "ST-K1Şube"}},
        };
        // Both fields are set in every case, so nothing is left over from the one before.
        for (const Case& k : cases) {
            adet->setText(QString::fromLatin1(k.adet));
            fiyat->setText(QString::fromLatin1(k.fiyat));
            ara->click();
            QCOMPARE(listed(s.get()), k.expected);
        }
        QCOMPARE(msgs.count(), 0);

        // Letters are not a price: the operator is told, and no earlier rows stay in the list.
        fiyat->setText("on iki");
        ara->click();
        QCOMPARE(msgs.last(), QString("Fiyat alanına bir sayı giriniz."));
        // Focus goes back to the refused field for correction.
        QCOMPARE(QApplication::focusWidget(), fiyat);
        QVERIFY(listed(s.get()).isEmpty());
        fiyat->clear();
        // The minus sign is no digit, so "-1" is refused as a count.
        adet->setText("-1");
        ara->click();
        QCOMPARE(msgs.last(), QString("Adet alanına yalnızca rakam giriniz."));
    }

    void stockListPrintedByPlace()
    {
        auto s = shown();
        child<QPushButton>(s.get(), "btnRapor")->click();
        QCOMPARE(msgs.count(), 0);
        QCOMPARE(recorded.count(), 1);
        const reports::Report& r = recorded.last();
        QVERIFY(r.hasTemplate());
        // The four listed stock codes are the rows handed to the report's dataset of that name.
        QCOMPARE(r.rows("frxDBDataset1").size(), 4);

        QTemporaryDir dir;
        const QString pdf = dir.filePath("stok.pdf");
        QVERIFY(r.exportPdf(pdf));
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(p.waitForFinished(20000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(text.contains("Parlak Halı Yıkama") && text.contains("Stok Sorgulama"), qPrintable(text));
        // Each place heads its own stock codes, with the place's total after them.
        const QStringList order = {"Stok Yeri: Merkez", "ST-A1Merkez", "ST-H01Merkez", "Merkez toplamı",
                                   "Stok Yeri: Şube",   "ST-H01Şube",  "ST-K1Şube",    "Şube toplamı"};
        // Each piece is searched from the end of the one before, so the pieces must appear in
        // exactly this order.
        qsizetype at = 0;
        for (const QString& piece : order) {
            const qsizetype found = text.indexOf(piece, at);
            QVERIFY2(found >= 0, qPrintable(piece + "\n" + text));
            at = found + piece.size();
        }
        const QStringList lines = text.split('\n');
        // Counts the printed lines holding both strings, to see a code and its product name on one
        // line.
        auto lineWith = [&lines](const QString& a, const QString& b) {
            return std::count_if(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(a) && l.contains(b); });
        };
        QCOMPARE(lineWith("ST-H01Şube", "Halı Şampuanı"), 1);
        QCOMPARE(lineWith("Merkez toplamı", "11"), 1); // 4 + 7 left in Merkez
        // One stock code per listed row: four.
        QVERIFY2(text.contains("4 stok kodu"), qPrintable(text));
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestStokSorgulama)
#include "tst_stoksorgulama.moc"
