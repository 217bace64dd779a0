// Reports rendered to real PDF files and read back with pdftotext: data sets from a table (with
// a calculated field) and from plain rows, sums and counts, Turkish letters, the page footer,
// landscape pages, template lookup by base name (setting, parameters table, built-in), and a
// missing template giving an empty report without any message.
#include "screen/registry.h"
#include "screen/reportoutput.h"
#include "screen/scriptedmessages.h"
#include "db/dataset.h"
#include "db/errors.h"
#include "db/settings.h"
#include "reports/report.h"
#include "reports/templates.h"
#include "screentest.h"
#include "testdb.h"

#include <QPrintPreviewWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextDocument>

// Exported PDFs go into the temporary folder, which lasts as long as the test object. They are
// read back with the external pdftotext and pdfinfo tools, so every check here runs against what
// was really printed.
class TestReport : public QObject {
    Q_OBJECT

    QTemporaryDir tmp;

    // Runs pdftotext with "-" as the output file, so the text comes back on standard output. With
    // -layout the columns of a row stay on one line, which the regular expression check of the
    // sums relies on. If the tool cannot run or takes longer than 20 s, the result is empty and
    // every contains check fails.
    static QString pdfText(const QString& pdf, bool layout = true)
    {
        QProcess p;
        QStringList args;
        if (layout)
            args << "-layout";
        p.start("pdftotext", args << pdf << "-");
        p.waitForFinished(20000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Reads the page count from the "Pages:" line of pdfinfo. Gives -1 when that line is not
    // found, for example when pdfinfo cannot be run.
    static int pdfPages(const QString& pdf)
    {
        QProcess p;
        p.start("pdfinfo", {pdf});
        p.waitForFinished(20000);
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(out);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    // Returns pdfinfo's page size as "width x height" in points, or an empty string when there is
    // no such line.
    static QString pageSize(const QString& pdf)
    {
        QProcess p;
        p.start("pdfinfo", {pdf});
        p.waitForFinished(20000);
        return QRegularExpression("Page size:\\s+([\\d.]+ x [\\d.]+)").match(QString::fromUtf8(p.readAllStandardOutput())).captured(1);
    }

private slots:
    void initTestCase()
    {
        testsupport::isolateSettings();
        auto& c = testsupport::database();
        c.exec("CREATE TABLE rp_kisi (id INT AUTO_INCREMENT PRIMARY KEY, ad VARCHAR(40), soyad VARCHAR(40),"
               " sehir VARCHAR(30), tutar DOUBLE, adet INT, tarih DATE) ENGINE=InnoDB");
        c.exec("INSERT INTO rp_kisi (ad, soyad, sehir, tutar, adet, tarih) VALUES "
               "('Şükrü', 'Öztürk', 'İstanbul', 1000.25, 2, '2026-03-01'),"
               "('Ayşe', 'Çığ', 'Iğdır', 234.25, 3, NULL)");
        // The later tests that change this setting set it back to this folder, because the other
        // tests find their templates here.
        db::Settings::setValue("reports/folder", TEST_TEMPLATES);
    }

    void dataSetsSumsAndTurkishLettersInPdf()
    {
        db::DataSet ds;
        ds.setTable("rp_kisi");
        ds.addCalculated("adSoyad", QMetaType::QString,
                         [](const db::DataSet& d, int r) { return d.valueAt(r, "ad").toString() + " " + d.valueAt(r, "soyad").toString(); });
        ds.open();
        // Moving to the second row before the report reads the data set lets the check below prove
        // that all rows are printed and the current row is left where it was.
        ds.moveTo(1);

        // A fixed Windows path names the template by its base name.
        reports::Report r("D:\\Yedekler\\Melvar_Rapor\\ornek.fr3");
        // add returns the report, so calls chain. The second data set comes from plain rows, each
        // a map from field name to value.
        r.add("frxKisi", ds).add("frxNot", QList<QVariantMap>{{{"metin", "ılık süt"}}, {{"metin", "Ğ"}}});
        r.set("baslik", "Mart ayı");
        // A fixed print time makes the footer's "07.03.2026 14:05" exact.
        r.setPrintTime(QDateTime(QDate(2026, 3, 7), QTime(14, 5)));
        QCOMPARE(ds.currentRow(), 1); // the screen's current row is kept
        QCOMPARE(r.templateName(), QString("ornek"));
        QVERIFY(r.templatePath().endsWith("/ornek.html"));
        QCOMPARE(r.orientation(), QPageLayout::Landscape);

        const QString pdf = tmp.filePath("ornek.pdf");
        QVERIFY(r.exportPdf(pdf));
        const QString text = pdfText(pdf);
        // Numbers print the Turkish way, with dot thousands and a decimal comma: 1000.25 gives
        // "1.000,25", and the sum 1000.25 + 234.25 gives "1.234,50". Ayşe's NULL date prints
        // nothing.
        for (const char* expected : {"Çağrı Listesi — Mart ayı", "Şükrü Öztürk", "İstanbul", "Ayşe Çığ", "Iğdır", "1.000,25",
                                     "234,25", "01.03.2026", "Toplam (2 kayıt)", "1.234,50", "ılık süt; Ğ;",
                                     "07.03.2026 14:05", "Sayfa 1 / 1"})
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        // The sum of adet is 2 + 3 = 5. It prints as "5", not "5,00", and it follows the money sum
        // on the same line because of -layout.
        QVERIFY(QRegularExpression("1\\.234,50\\s+5\\b").match(text).hasMatch()); // the whole-number sum stays whole
        // A landscape page is wider than it is high.
        QCOMPARE(pageSize(pdf).split(" x ").first().toDouble() > pageSize(pdf).split(" x ").last().toDouble(), true);
    }

    void manyRowsMakeNumberedPages()
    {
        QList<QVariantMap> rows;
        // 150 rows, enough for the footer's page numbering to reach at least three pages.
        for (int i = 0; i < 150; ++i)
            rows << QVariantMap{{"adSoyad", QString("Kişi %1").arg(i)}, {"tutar", 1.5}, {"adet", 1}};
        reports::Report r("ornek");
        r.add("frxKisi", rows);
        const QString pdf = tmp.filePath("uzun.pdf");
        QVERIFY(r.exportPdf(pdf));
        const int pages = pdfPages(pdf);
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(QString("Sayfa %1 / %1").arg(pages)));
        QVERIFY(text.contains("Kişi 149"));
        // 150 rows × 1.5 give 225, printed as "225,00".
        QVERIFY(text.contains("225,00"));
        // A field missing from the rows is empty, not taken from the print date.
        QVERIFY(!text.contains(QDate::currentDate().toString("dd.MM.yyyy") + "\n"));
        // No print time is set, so each page's footer shows today's date. The date therefore
        // appears exactly once per page.
        QCOMPARE(text.count(QDate::currentDate().toString("dd.MM.yyyy")), pages);
    }

    // The preview window lays out every page; the user prints from there.
    void previewShowsThePages()
    {
        QList<QVariantMap> rows;
        for (int i = 0; i < 150; ++i)
            rows << QVariantMap{{"adSoyad", QString("Kişi %1").arg(i)}};
        reports::Report r("ornek");
        r.add("frxKisi", rows);
        int pages = -1;
        // The preview dialog is modal and blocks, so this timer fires inside its event loop. It
        // reads the page count from the preview widget and closes the dialog. If no modal window
        // is open when it fires, pages stays -1 and the check fails.
        QTimer::singleShot(300, [&] {
            if (auto* w = QApplication::activeModalWidget()) {
                if (auto* preview = w->findChild<QPrintPreviewWidget*>())
                    pages = preview->pageCount();
                w->close();
            }
        });
        screen::ReportOutput().preview(r);
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    }

    void lookupByBaseName()
    {
        // Only the last part of the path without its extension is kept, whether the folders are
        // separated by / or \, and even when the path climbs out of its folder.
        QCOMPARE(reports::templateBaseName("D:/Yedekler/Melvar_Rapor/siparisFisi.fr3"), QString("siparisFisi"));
        QCOMPARE(reports::templateBaseName("./rapor/Cagriizleme.fr3"), QString("Cagriizleme"));
        QCOMPARE(reports::templateBaseName("D:\\a\\b.fr3"), QString("b"));
        QCOMPARE(reports::templateBaseName("../../etc/passwd"), QString("passwd"));
        QVERIFY(!reports::findTemplate("D:/x/ORNEK.fr3").isEmpty()); // case does not matter

        // Without the setting: the parameters' report folder, first row.
        db::Settings::setValue("reports/folder", QString());
        QVERIFY(reports::findTemplate("ornek").isEmpty());
        testsupport::database().exec("INSERT INTO parametreler (calismayolu, raporyolu) VALUES ('/tmp/', ?)", {TEST_TEMPLATES});
        QVERIFY(reports::findTemplate("ornek").endsWith("/ornek.html"));
        // The row is removed and the setting restored so that the later tests find templates
        // through the setting again.
        testsupport::clearTables({"parametreler"});
        db::Settings::setValue("reports/folder", TEST_TEMPLATES);
    }

    void missingTemplateGivesEmptyReportAndNoMessage()
    {
        // A registry of its own with scripted messages shows that nothing was reported to the
        // user.
        screen::ScriptedMessages msgs;
        screen::Registry reg(msgs);
        reports::Report r("D:/Yedekler/Melvar_Rapor/yokBoyleBirSablon.fr3");
        r.add("frxKisi", QList<QVariantMap>{{{"adSoyad", "Ali"}}});
        QVERIFY(!r.hasTemplate());
        QVERIFY(r.html().isEmpty());
        QVERIFY(r.document()->isEmpty());
        const QString pdf = tmp.filePath("bos.pdf");
        // Export still succeeds with no template; it gives one blank page.
        QVERIFY(r.exportPdf(pdf));
        QCOMPARE(pdfPages(pdf), 1);
        QCOMPARE(pdfText(pdf, false).trimmed(), QString());
        // The recording output stands in for the preview window; it keeps each report it is given,
        // so nothing opens.
        screen::RecordingReportOutput out;
        reg.setReports(out);
        reg.reports().preview(r);
        QCOMPARE(out.count(), 1);
        QCOMPARE(out.last().templateName(), QString("yokBoyleBirSablon"));
        QCOMPARE(msgs.count(), 0);
    }

    void brokenTemplateIsAnError()
    {
        // A section opened with {{#frxKisi}} and never closed. The report folder points at the
        // temporary folder so that "bozuk" is found there.
        QFile f(tmp.filePath("bozuk.html"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{{#frxKisi}} açık bölüm");
        f.close();
        db::Settings::setValue("reports/folder", tmp.path());
        reports::Report r("bozuk");
        bool thrown = false;
        try {
            r.html();
        } catch (const db::AppError&) {
            thrown = true;
        }
        QVERIFY(thrown);
        db::Settings::setValue("reports/folder", TEST_TEMPLATES);
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestReport)
#include "tst_report.moc"
