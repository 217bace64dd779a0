// The cash intake report on a real window: the money taken in (credit movements of every
// customer account and the cash-book rows) over the current month on opening, the month rule of
// "Ay", the kind filter of "İşlem Biçimi", the total, and the list rendered to PDF.
#include "cash/kasaRaporu.h"
#include "db/dataset.h"
#include "screen/dateedit.h"
#include "screen/grid.h"
#include "screen/registry.h"
#include "screen/reportoutput.h"
#include "screen/scriptedmessages.h"
#include "screentest.h"
#include "testdb.h"

#include <QComboBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

using namespace cash;

class TestKasaRaporu : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    screen::RecordingReportOutput reports;
    std::unique_ptr<screen::Registry> reg;
    std::unique_ptr<Tfrmkasayagirenraporu> s;

    const QDate first = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    const QDate last = first.addMonths(1).addDays(-1);

    static db::Connection& c() { return testsupport::database(); }
    static void movement(qlonglong cariNo, int islemturu, const QDate& d, double tutar, const QString& aciklama)
    {
        c().exec("INSERT INTO carihareket (cariNo, islemtur, islemtarihi, aciklama, islemturu, Tutar) "
                 "VALUES (?, 'Tahsilat', ?, ?, ?, ?)",
                 {cariNo, d.startOfDay(), aciklama, islemturu, tutar});
    }
    // "name|kind|amount|description" of each row listed, in order.
    QStringList listed() const
    {
        QStringList out;
        db::DataSet* q = s->quKasaRapor;
        q->fetchAll();
        for (int r = 0; r < q->rowCount(); ++r)
            out << QStringList{q->valueAt(r, "ADSoyad").toString() + q->valueAt(r, "unvan").toString(),
                               q->valueAt(r, "islembicimi").toString(),
                               QString::number(q->valueAt(r, "Tutar").toDouble()), q->valueAt(r, "aciklama").toString()}
                       .join(QLatin1Char('|'));
        return out;
    }
    QString total() const { return s->viewRapor->footerText("Tutar"); }

private slots:
    void initTestCase()
    {
        reg = std::make_unique<screen::Registry>(msgs);
        reg->setReports(reports);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
        testsupport::clearTables({"cari", "carihareket", "kasahareketleri", "kasagruplari", "firma"});
        c().exec("INSERT INTO firma (Firma_Ad) VALUES ('Parlak Halı Yıkama')");
        // A customer without a housing estate, a dealer firm, and a second row sharing the
        // customer's account number (its movements are listed once, with the first row's name).
        c().exec("INSERT INTO cari (cariad, carisoyad, C_Grup, cariNo) VALUES ('Ayşe', 'Yılmaz', 'MUSTERI', 100)");
        c().exec("INSERT INTO cari (Unvan, C_Grup, cariNo) VALUES ('Deniz Ltd', 'BAYI', 200)");
        c().exec("INSERT INTO cari (cariad, carisoyad, C_Grup, cariNo) VALUES ('İkinci', 'Kayıt', 'MUSTERI', 100)");
        movement(100, 1, first, 300, "Peşin");
        movement(100, 0, first, 999, "Borç kaydı");       // a debit: never money taken in
        movement(100, 1, first.addDays(9), 50, "Taksit");  // two alike: both count
        movement(100, 1, first.addDays(9), 50, "Taksit");
        movement(200, 1, last, 150, "Son gün");
        movement(200, 1, last.addDays(1), 77, "Gelecek ay");
        movement(777, 1, first.addDays(2), 20, "Hesapsız"); // no customer row for the account
        c().exec("INSERT INTO kasagruplari (grupAdi) VALUES ('Kira')");
        c().exec("INSERT INTO kasahareketleri (islemtarihi, aciklama, edGelir, edGider, kasaKodu) VALUES (?, 'Satış', 40, 0, 1)",
                 {first.addDays(4).startOfDay()});
        // An expense is money going out: never listed.
        c().exec("INSERT INTO kasahareketleri (islemtarihi, aciklama, edGelir, edGider, kasaKodu) VALUES (?, 'Mazot', 0, 900, 1)",
                 {first.addDays(4).startOfDay()});

        s = std::make_unique<Tfrmkasayagirenraporu>(*reg);
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.get(), 2000));
    }

    void init() { msgs.clear(); }

    void opensOnTheCurrentMonth()
    {
        QCOMPARE(s->windowTitle(), QString("Kasa Giriş Raporları"));
        QCOMPARE(s->comboAy->currentText(), first.toString("MM"));
        QCOMPARE(s->edBaslangic->value(), first);
        QCOMPARE(s->edBitis->value(), last);
        QCOMPARE(listed(), (QStringList{"Ayşe Yılmaz|Alacak Kaydedildi|300|Peşin", "|Alacak Kaydedildi|20|Hesapsız",
                                        "|Borç Kaydedildi|40|Satış", "Ayşe Yılmaz|Alacak Kaydedildi|50|Taksit",
                                        "Ayşe Yılmaz|Alacak Kaydedildi|50|Taksit", "Deniz Ltd|Alacak Kaydedildi|150|Son gün"}));
        QCOMPARE(total(), QString("610,00"));
    }

    void kindFilter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("sum");
        QTest::newRow("Alacak: account credits") << "Alacak" << 5 << "570,00";
        QTest::newRow("Borc: cash-book incomes") << "Borc" << 1 << "40,00";
        QTest::newRow("Borç with the Turkish letter keeps both") << "Borç" << 6 << "610,00";
        QTest::newRow("cleared keeps both") << "" << 6 << "610,00";
    }
    void kindFilter()
    {
        QFETCH(QString, text);
        QFETCH(int, rows);
        QFETCH(QString, sum);
        s->comboIslemBicimi->setEditText(text); // searches as the text changes
        QCOMPARE(listed().size(), rows);
        QCOMPARE(total(), sum);
    }

    void monthRule()
    {
        // 12: 1 to 31 December of the current year.
        s->comboAy->setEditText("12");
        QCOMPARE(s->edBaslangic->value(), QDate(first.year(), 12, 1));
        QCOMPARE(s->edBitis->value(), QDate(first.year(), 12, 31));
        // 2: to the last day of February, whatever the year.
        s->comboAy->setEditText("2");
        QCOMPARE(s->edBitis->value(), QDate(first.year(), 3, 1).addDays(-1));
        // 0, an empty text, a month that does not exist and letters change nothing; the last two
        // are reported.
        for (const char* t : {"0", "", "13", "x"}) {
            s->comboAy->setEditText(QString::fromLatin1(t));
            QCOMPARE(s->edBaslangic->value(), QDate(first.year(), 2, 1));
        }
        QCOMPARE(msgs.count(), 2);
        // Back to the current month: the list follows.
        s->comboAy->setEditText(first.toString("MM"));
        QCOMPARE(total(), QString("610,00"));
        // A start date after the end: nothing, with the empty text.
        s->edBaslangic->setDate(last.addDays(1));
        QCOMPARE(listed(), QStringList{});
        QCOMPARE(s->viewRapor->emptyText(), QString("Kriterlere uygun bir veri bulunamadı"));
        s->comboAy->setEditText(QString());
        s->comboAy->setEditText(first.toString("MM"));
    }

    void reportPrintsTheListShown()
    {
        s->comboIslemBicimi->setEditText("Alacak");
        s->btnRapor->click();
        QCOMPARE(reports.count(), 1);
        const reports::Report& r = reports.last();
        QVERIFY(r.hasTemplate());
        QCOMPARE(r.rows("frxkasaGiris").size(), 5);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("giris.pdf");
        QVERIFY(r.exportPdf(pdf));
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(p.waitForFinished(10000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        for (const QString& expected : {QString("Parlak Halı Yıkama"), QString("KASA GİRİŞ RAPORU"),
                                        first.toString("dd.MM.yyyy") + " - " + last.toString("dd.MM.yyyy"),
                                        QString("İşlem Biçimi: Alacak"), QString("Deniz Ltd"), QString("570,00")})
            QVERIFY2(text.contains(expected), qPrintable(expected));
        s->comboIslemBicimi->setEditText(QString());
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestKasaRaporu)
#include "tst_kasaraporu.moc"
