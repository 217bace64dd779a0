// The cash movement query on a real window: movements in the order of entry with their running
// balance, the date and kind filters applied at once to the loaded rows, the balance restarting
// at the first row shown, and the cash report rendered to PDF and read back.
#include "cash/cashlist.h"
#include "cash/kasahareketSorgulama.h"
#include "screen/dateedit.h"
#include "screen/registry.h"
#include "screen/reportoutput.h"
#include "screen/scriptedmessages.h"
#include "screentest.h"
#include "testdb.h"

#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace cash;

class TestKasaSorgulama : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    screen::RecordingReportOutput reports;
    std::unique_ptr<screen::Registry> reg;
    std::unique_ptr<TfrmkasagirisCikisIslemleri> s;

    static db::Connection& c() { return testsupport::database(); }
    static void add(const QDate& d, const QString& aciklama, double gelir, double gider)
    {
        c().exec("INSERT INTO kasahareketleri (islemtarihi, aciklama, edGelir, edGider, kasaKodu) VALUES (?, ?, ?, ?, 1)",
                 {d.startOfDay(), aciklama, gelir, gider});
    }
    // "description balance" of each row listed, as the grid shows them.
    QStringList listed() const
    {
        QStringList out;
        const QAbstractItemModel* m = s->viewKasa->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, 1).data().toString() + QLatin1Char(' ') + m->index(r, 4).data().toString();
        return out;
    }

private slots:
    void initTestCase()
    {
        reg = std::make_unique<screen::Registry>(msgs);
        reg->setReports(reports);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
        testsupport::clearTables({"kasahareketleri", "firma"});
        c().exec("INSERT INTO firma (Firma_Ad) VALUES ('Parlak Halı Yıkama')");
        add({2026, 5, 1}, "Açılış", 500, 0);
        add({2026, 5, 1}, "Kırtasiye", 0, 100);
        add({2026, 5, 2}, "Not", 0, 0);
        add({2026, 5, 3}, "Yakıt", 0, 50.25);
        add({2026, 4, 28}, "Geç girilen tahsilat", 10, 0); // entered last, dated earlier

        s = std::make_unique<TfrmkasagirisCikisIslemleri>(*reg);
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.get(), 2000));
    }

    void listsEveryMovementInEntryOrder()
    {
        QCOMPARE(s->windowTitle(), QString("Kasa Giriş Çıkış İşlemleri Sorgulama"));
        QStringList headers;
        for (int i = 0; i < s->viewKasa->model()->columnCount(); ++i)
            headers << s->viewKasa->model()->headerData(i, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"islemtarihi", "aciklama", "edGelir", "edGider", "Bakiye"}));
        QCOMPARE(listed(), (QStringList{"Açılış 500,00", "Kırtasiye 400,00", "Not 400,00", "Yakıt 349,75",
                                        "Geç girilen tahsilat 359,75"}));
    }

    void filtersApplyAtOnce()
    {
        s->rbGider->click(); // expenses only: negative from the first row
        QCOMPARE(listed(), (QStringList{"Kırtasiye -100,00", "Yakıt -150,25"}));
        s->edTarihinden->setDate({2026, 5, 2}); // the balance restarts at the first row shown
        QCOMPARE(listed(), (QStringList{"Yakıt -50,25"}));
        s->rbTumu->click();
        QCOMPARE(listed(), (QStringList{"Not 0,00", "Yakıt -50,25"}));
        s->btnAra->click(); // the same filter again: the same balances
        QCOMPARE(listed(), (QStringList{"Not 0,00", "Yakıt -50,25"}));
        s->edTarihine->setDate({2026, 5, 1}); // start after end
        QCOMPARE(listed(), QStringList{});
        QCOMPARE(s->viewKasa->emptyText(), QString("Kriterlere uygun bir veri bulunamadı"));
        s->edTarihinden->setValue({});
        s->edTarihine->setValue({});
        s->rbGelir->click();
        QCOMPARE(listed(), (QStringList{"Açılış 500,00", "Geç girilen tahsilat 510,00"}));
    }

    void reportReadsAgainAndPrintsTheListShown()
    {
        add({2026, 5, 4}, "Halı satışı", 1250.5, 0); // not on the screen until read again
        s->btnRapor->click();
        QCOMPARE(reports.count(), 1);
        const reports::Report& r = reports.last();
        QVERIFY(r.hasTemplate());
        QCOMPARE(r.orientation(), QPageLayout::Landscape);
        QCOMPARE(r.rows("frxcariEkstre").size(), 3);
        QCOMPARE(r.rows("frxcariEkstre").last().value("Bakiye").toDouble(), 1760.5);
        QCOMPARE(listed().size(), 3);

        QTemporaryDir dir;
        const QString pdf = dir.filePath("kasa.pdf");
        QVERIFY(r.exportPdf(pdf));
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(p.waitForFinished(10000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (const char* expected : {"Parlak Halı Yıkama", "Kasa Hareket Raporu", "İşlem Türü: Gelir", "Halı satışı",
                                     "1.250,50", "1.760,50", "28.04.2026", "Sayfa 1 / 1"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestKasaSorgulama)
#include "tst_kasasorgulama.moc"
