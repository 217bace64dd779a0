// The invoice query on a real window and database: every line on show, the search's conditions
// (quantity above 0, both dates included whole, numbers that are not numbers), its footer, and
// the list printed to PDF and read back.
#include "invoices/gelenfaturaSorgulama.h"

#include "db/dataset.h"
#include "reports/report.h"
#include "screen/dateedit.h"
#include "screen/grid.h"
#include "screen/registry.h"
#include "screen/reportoutput.h"
#include "screen/scriptedmessages.h"
#include "screentest.h"
#include "testdb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

using invoices::TfrmfaturaSorgulama;

class TestFaturaSorgulama : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    screen::RecordingReportOutput reports;
    std::unique_ptr<screen::Registry> reg;

    static db::Connection& c() { return testsupport::database(); }

    // The invoice numbers listed, in order.
    static QStringList listed(TfrmfaturaSorgulama* s)
    {
        QStringList numbers;
        db::DataSet* d = s->liste();
        d->fetchAll();
        for (int i = 0; i < d->rowCount(); ++i)
            numbers << d->valueAt(i, "Faturano").toString() + "/" + d->valueAt(i, "Urunkodu").toString();
        return numbers;
    }

private slots:
    void initTestCase()
    {
        reg = std::make_unique<screen::Registry>(msgs);
        reg->setReports(reports);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
        testsupport::clearTables({"urun_tanimla", "fatura_master", "fatura_detay"});
        c().exec("INSERT INTO urun_tanimla (Urun_Kod, Urun_Cinsi, Urun_Ad, Birim, Net_Fiyat, KDV_Oran, Marka)"
                 " VALUES ('K1', 'Yün', 'Klasik', 'm2', 30, 18, 'Mer'), ('S1', 'Kim', 'Şampuan', 'Adet', 8, 18, 'Mer')");
        const QString header = "INSERT INTO fatura_master (Faturano, Aboneno, FaturaAdresi, Tarih, VergiDairesi, VergiNo,"
                               " FaturaTipi, Toplam_Tutar) VALUES (?, ?, 'Adres', ?, 'Rize', 1, 1, ?)";
        const QString line = "INSERT INTO fatura_detay (FaturaID, Faturano, Urunkodu, Mal_Cins, Miktar, Fiyat, Tutar)"
                             " VALUES (LAST_INSERT_ID(), ?, ?, ?, ?, 10, 10)";
        // 1 May (late in the day), 2 May and 3 May; one line of the second has no quantity.
        c().exec(header, {101, 7, QDateTime(QDate(2024, 5, 1), QTime(17, 30)), 118.0});
        c().exec(line, {101, "K1", "Yün Halı", 2});
        c().exec(header, {102, 8, QDateTime(QDate(2024, 5, 2), QTime(0, 0)), 59.0});
        c().exec(line, {102, "S1", "Kimyasal", 5});
        c().exec("INSERT INTO fatura_detay (FaturaID, Faturano, Urunkodu, Mal_Cins, Miktar, Fiyat, Tutar)"
                 " SELECT FaturaID, 102, 'K1', 'Yün Halı', 0, 10, 0 FROM fatura_detay WHERE Faturano = 102");
        c().exec(header, {103, 7, QDateTime(QDate(2024, 5, 3), QTime(9, 0)), 11.8});
        c().exec(line, {103, "K1", "Yün Halı", 1});
    }

    void searches()
    {
        auto* s = reg->open<TfrmfaturaSorgulama>(screen::Registry::Beside);
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s, 2000));
        // On show: every line, also the one without a quantity.
        QCOMPARE(listed(s), (QStringList{"101/K1", "102/K1", "102/S1", "103/K1"}));
        QCOMPARE(s->viewFatura->footerText("Miktar"), QString("8"));
        QCOMPARE(s->viewFatura->footerText("Toplam_Tutar"), QString("Toplam Değer 247,80"));

        // The first search drops lines without a quantity.
        s->btnAra->click();
        QCOMPARE(listed(s), (QStringList{"101/K1", "102/S1", "103/K1"}));

        // Only an end date: the lines of that day count, whatever their hour.
        s->combobitisTarih->setValue(QDate(2024, 5, 1));
        s->btnAra->click();
        QCOMPARE(listed(s), QStringList{"101/K1"});
        // Both dates: both ends included.
        s->combobaslangicTarih->setValue(QDate(2024, 5, 1));
        s->combobitisTarih->setValue(QDate(2024, 5, 3));
        s->btnAra->click();
        QCOMPARE(listed(s), (QStringList{"101/K1", "102/S1", "103/K1"}));
        s->combobaslangicTarih->setValue(QDate(2024, 5, 2));
        s->combobitisTarih->setValue(QDate());
        s->btnAra->click();
        QCOMPARE(listed(s), (QStringList{"102/S1", "103/K1"}));
        s->combobaslangicTarih->setValue(QDate());

        // Text criteria are values, never statement text; Enter searches and moves on.
        s->edurunAdi->setText("Kla");
        s->edurunAdi->setFocus();
        QTest::keyClick(s->edurunAdi, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), s->edurunKodu);
        QCOMPARE(listed(s), (QStringList{"101/K1", "103/K1"}));
        s->edAboneNo->setText("7");
        s->edfaturaNo->setText("103");
        s->btnAra->click();
        QCOMPARE(listed(s), QStringList{"103/K1"});
        s->edurunAdi->setText("Kla' OR '1'='1");
        s->btnAra->click();
        QVERIFY(listed(s).isEmpty());
        s->edurunAdi->clear();
        // Typing a kind of goods searches at once: exactly that kind.
        s->edAboneNo->clear();
        s->edfaturaNo->clear();
        s->combouruncinsi->setEditText("Kimyasal");
        QCOMPARE(listed(s), QStringList{"102/S1"});
        s->combouruncinsi->setEditText(QString());

        // A number field holding letters: a message and an empty list.
        msgs.clear();
        s->edfaturaNo->setText("12a");
        s->btnAra->click();
        QCOMPARE(msgs.count(), 1);
        QVERIFY(msgs.last().contains("Fatura No :"));
        QVERIFY(listed(s).isEmpty());
        s->edfaturaNo->clear();
        s->close();
    }

    void listPrinted()
    {
        auto* s = reg->open<TfrmfaturaSorgulama>(screen::Registry::Beside);
        s->edurunKodu->setText("K1");
        s->btnAra->click();
        reports.clear();
        s->btnRapor->click();
        QCOMPARE(reports.count(), 1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("liste.pdf");
        QVERIFY(reports.last().exportPdf(pdf));
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(p.waitForFinished(20000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(text.contains("GELEN FATURA LİSTESİ"), qPrintable(text));
        QVERIFY(text.contains("Klasik"));
        QVERIFY(text.contains("101"));
        QVERIFY(text.contains("103"));
        QVERIFY(!text.contains("Şampuan"));
        QVERIFY(text.contains("Toplam: 2 satır"));
        s->close();
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestFaturaSorgulama)
#include "tst_faturasorgulama.moc"
