// Movement detail and statement over a real database: the month step, the criteria with bound
// values, every customer with movements (whatever its group, with or without a housing estate),
// the balance on each row, and the statement rendered to PDF and read back.
#include "accounts/carihareketdetay.h"
#include "db/dataset.h"
#include "screen/dateedit.h"
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "fixture.h"
#include "screentest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using accounts::Tfrmcarihareketdetay;
using namespace fixture;

// Same pattern as the movement tests: one registry, scripted messages and recorded reports for all
// slots, and the data written once in initTestCase.
class TestCariHareketDetay : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    // Reports are recorded instead of printed, so statement() can inspect their template, rows and
    // PDF.
    screen::RecordingReportOutput reports;
    std::unique_ptr<screen::Registry> reg;
    // Every movement is dated in the current year, because the month box sets dates within that
    // year (March gives year-03-01 to year-03-31).
    const int year = QDate::currentDate().year();

    std::unique_ptr<Tfrmcarihareketdetay> shown()
    {
        auto s = std::make_unique<Tfrmcarihareketdetay>(*reg);
        s->show();
        s->activateWindow();
        if (!QTest::qWaitForWindowActive(s.get(), 2000))
            qWarning("window not active");
        return s;
    }
    template <class W> static W* child(QWidget* s, const char* name)
    {
        auto* w = s->findChild<W*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    // The descriptions of the movements listed, in list order.
    static QStringList listed(Tfrmcarihareketdetay* s)
    {
        db::DataSet* ds = s->hareketListesi();
        ds->fetchAll();
        QStringList l;
        for (int i = 0; i < ds->rowCount(); ++i)
            l << ds->valueAt(i, "aciklama").toString();
        return l;
    }
    // Types the month into the editable box and presses Return, the key that applies it.
    static void chooseMonth(Tfrmcarihareketdetay* s, const QString& text)
    {
        auto* ay = child<QComboBox>(s, "comboay");
        ay->setFocus();
        ay->setEditText(text);
        QTest::keyClick(ay, Qt::Key_Return);
    }
    static QPair<QDate, QDate> dates(Tfrmcarihareketdetay* s)
    {
        return {child<screen::DateEdit>(s, "combobaslangicTarih")->value(),
                child<screen::DateEdit>(s, "combobitisTarihi")->value()};
    }

private slots:
    void initTestCase()
    {
        reg = std::make_unique<screen::Registry>(msgs);
        reg->setReports(reports);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
        // The business name stored here is expected in the statement header.
        c().exec("INSERT INTO firma (Firma_Ad) VALUES ('Parlak Halı Yıkama')");
        // Estate 7's address becomes the Adres of every customer living in it.
        c().exec("INSERT INTO site (SiteNo, siteAdi, Adres) VALUES (7, 'Çamlık', 'Çamlık Sitesi Rize')");
        // A person as the card stores them (group SAHIS, no estate), a firm in an estate.
        customer({"Ayşe", "Yılmaz", 31});
        // cadde is set so that the statement, which uses her own address since she has no estate,
        // prints "Deniz cad.".
        c().exec("UPDATE cari SET cadde = 'Deniz' WHERE cariNo = 31");
        // Fields in declaration order: name Mert, surname O'Neil (the quote is used by the surname
        // search), account 32, group FIRMA, title Deniz Ltd.
        Customer firm{"Mert", "O'Neil", 32, "FIRMA", "Deniz Ltd"};
        firm.siteNo = 7;
        customer(firm);
        // Account 31: debits 100 + 5 + 1 = 106 and credit 40, so balance 66 "B". 1 April lies just
        // past March and 31 March is its last day, which tests both edges of the range. Six
        // movements in all.
        movement(31, 0, 100, QDate(year, 3, 1), "mart başı");
        movement(31, 1, 40, QDate(year, 3, 31), "mart sonu");
        movement(31, 0, 5, QDate(year, 4, 1), "nisan başı");
        movement(32, 0, 70, QDate(year, 3, 15), "firma borcu");
        movement(32, 1, 20, QDate(year, 12, 31), "yıl sonu");
        movement(31, 0, 1, QDate(year, 6, 10), "haziran");
    }

    void init()
    {
        msgs.clear();
        reports.clear();
    }

    void monthStep()
    {
        auto s = shown();
        // Opens on the current month.
        const QDate today = QDate::currentDate();
        QCOMPARE(child<QComboBox>(s.get(), "comboay")->currentText(), today.toString("MM"));
        QCOMPARE(dates(s.get()), qMakePair(QDate(year, today.month(), 1), QDate(year, today.month(), today.daysInMonth())));
        // The expected count is read from the database, since the current month's movements depend
        // on the day the run happens.
        QCOMPARE(listed(s.get()).size(),
                 c().scalar("SELECT COUNT(*) FROM carihareket WHERE YEAR(islemtarihi) = YEAR(CURDATE())"
                            " AND MONTH(islemtarihi) = MONTH(CURDATE())").toInt());

        // March: the whole month and nothing of 1 April.
        chooseMonth(s.get(), "3");
        QCOMPARE(dates(s.get()), qMakePair(QDate(year, 3, 1), QDate(year, 3, 31)));
        // Listed by date: 1, 15 and 31 March, across both customers; "nisan başı" on 1 April is
        // left out.
        QCOMPARE(listed(s.get()), (QStringList{"mart başı", "firma borcu", "mart sonu"}));
        chooseMonth(s.get(), "12");
        QCOMPARE(dates(s.get()), qMakePair(QDate(year, 12, 1), QDate(year, 12, 31)));
        QVERIFY(listed(s.get()).contains("yıl sonu"));
        // 0 changes nothing; 13, letters and an empty text are refused with a message.
        chooseMonth(s.get(), "0");
        QCOMPARE(dates(s.get()), qMakePair(QDate(year, 12, 1), QDate(year, 12, 31)));
        QCOMPARE(msgs.count(), 0);
        for (const char* bad : {"13", "ab", ""}) {
            chooseMonth(s.get(), bad);
            // Each bad text gets the same message and leaves the December range in place.
            QCOMPARE(msgs.last(), QString("Ay, 1 ile 12 arasında bir sayı olmalıdır."));
            QCOMPARE(dates(s.get()), qMakePair(QDate(year, 12, 1), QDate(year, 12, 31)));
        }
        // The item count stays the same after the texts typed above, so typed texts are not added
        // to the list.
        QCOMPARE(child<QComboBox>(s.get(), "comboay")->count(), 13); // typed texts are not added to the list
        // Clearing the start date lists everything up to the end date.
        auto* baslangic = child<screen::DateEdit>(s.get(), "combobaslangicTarih");
        baslangic->setFocus();
        // Delete empties the start date; with the end at 31 December all six movements are listed.
        QTest::keyClick(baslangic, Qt::Key_Delete);
        QCOMPARE(listed(s.get()).size(), 6);
    }

    void criteriaAndBalances()
    {
        auto s = shown();
        chooseMonth(s.get(), "3");
        db::DataSet* ds = s->hareketListesi();
        // The person without an estate and the firm in one both appear; every row carries the
        // customer's balance today, the same on each of its rows.
        QVERIFY(ds->locate("aciklama", "mart başı"));
        QCOMPARE(ds->value("C_Grup").toString(), QString("SAHIS"));
        QCOMPARE(ds->value("ADSoyad").toString(), QString("Ayşe Yılmaz"));
        QCOMPARE(ds->value("islembicimi").toString(), QString("Borç Kaydedildi"));
        // 66 is the balance over all of customer 31's movements, including those in April and June
        // outside the range, so both of her rows show the same figure.
        QCOMPARE(ds->value("Bakiye").toDouble(), 66.0);
        QCOMPARE(ds->value("BakiyeTuru").toString(), QString("B"));
        QVERIFY(ds->locate("aciklama", "mart sonu"));
        QCOMPARE(ds->value("islembicimi").toString(), QString("Alacak Kaydedildi"));
        QCOMPARE(ds->value("Bakiye").toDouble(), 66.0);
        QVERIFY(ds->locate("aciklama", "firma borcu"));
        // The firm lives in estate 7, so its address is the estate's; the statement address adds
        // Daire:4, the flat number the fixture stores.
        QCOMPARE(ds->value("Adres").toString(), QString("Çamlık Sitesi Rize"));
        QCOMPARE(ds->value("EkstreAdresi").toString(), QString("Çamlık Sitesi Rize Daire:4"));
        QCOMPARE(ds->value("unvan").toString(), QString("Deniz Ltd"));

        auto* grup = child<QComboBox>(s.get(), "combocariGrubu");
        grup->setFocus();
        grup->setCurrentIndex(grup->findText("FIRMA"));
        // Choosing a group filters at once and moves the focus to the surname box; KISISEL matches
        // none of these customers, and index 0 removes the group condition.
        emit grup->activated(grup->currentIndex());
        QCOMPARE(listed(s.get()), QStringList{"firma borcu"});
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(s.get(), "edSoyad"));
        grup->setCurrentIndex(grup->findText("KISISEL"));
        emit grup->activated(grup->currentIndex());
        QCOMPARE(listed(s.get()), QStringList());
        grup->setCurrentIndex(0);
        emit grup->activated(0);

        auto* bicim = child<QComboBox>(s.get(), "comboislemBicimi");
        bicim->setCurrentIndex(bicim->findText("Alacak"));
        // "Alacak" keeps only credits; typing any other text adds no condition, so all three March
        // rows come back.
        emit bicim->activated(bicim->currentIndex());
        QCOMPARE(listed(s.get()), QStringList{"mart sonu"});
        bicim->setEditText("Nakit"); // any other text adds no condition
        emit bicim->activated(-1);
        QCOMPARE(listed(s.get()).size(), 3);

        // The quote is bound as text and matches O'Neil case-insensitively.
        child<QLineEdit>(s.get(), "edSoyad")->setText("o'n"); // a quote is text
        QCOMPARE(listed(s.get()), QStringList{"firma borcu"});
        child<QLineEdit>(s.get(), "edSoyad")->clear();

        auto* cariNo = child<QLineEdit>(s.get(), "edcariNo");
        cariNo->setFocus();
        cariNo->setText("31");
        // Return in the number box searches and moves the focus on to the first-name box.
        QTest::keyClick(cariNo, Qt::Key_Return);
        QCOMPARE(listed(s.get()), (QStringList{"mart başı", "mart sonu"}));
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(s.get(), "edAd"));
        cariNo->setText("3x");
        // A number with a letter is refused with a message, and the list is emptied instead of
        // keeping the previous rows.
        QTest::keyClick(cariNo, Qt::Key_Return);
        QCOMPARE(msgs.last(), QString("Cari No alanına yalnızca rakam giriniz."));
        QCOMPARE(listed(s.get()), QStringList{}); // a rejected search leaves no rows that look like results
    }

    void statement()
    {
        auto s = shown();
        // Customer 31 only, March only: two movements.
        s->cariNoIleAra("31");
        chooseMonth(s.get(), "3");
        QTest::keyClick(s.get(), Qt::Key_F6);
        QTest::mouseClick(child<QPushButton>(s.get(), "btnEkstre"), Qt::LeftButton);
        // F6 and the button each record one report.
        QCOMPARE(reports.count(), 2);
        // F6 and the button name the same template.
        QCOMPARE(reports.entries().at(0).report.templatePath(), reports.entries().at(1).report.templatePath());
        const reports::Report& r = reports.last();
        QVERIFY(r.hasTemplate());
        QCOMPARE(r.orientation(), QPageLayout::Landscape);
        // One report row per listed movement: the debit of 100 and the credit of 40.
        QCOMPARE(r.rows("frxcariEkstre").size(), 2);

        QTemporaryDir dir;
        const QString pdf = dir.filePath("ekstre.pdf");
        QVERIFY(r.exportPdf(pdf));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains("Parlak Halı Yıkama"), qPrintable(text));
        QVERIFY2(text.contains("Ayşe Yılmaz"), qPrintable(text));
        const QStringList lines = text.split('\n');
        auto lineWith = [&lines](const QStringList& parts) {
            return std::count_if(lines.begin(), lines.end(), [&](const QString& l) {
                return std::all_of(parts.begin(), parts.end(), [&](const QString& p) { return l.contains(p); });
            });
        };
        QCOMPARE(lineWith({"Cari No", "31"}), 1);
        // Without a housing estate the statement goes to the customer's own address.
        QCOMPARE(lineWith({"Adres", "Deniz cad.", "Daire:4"}), 1);
        // Dates print as dd.MM.yyyy and amounts with a decimal comma; each movement must fall on
        // one line with its text, amount and description.
        QCOMPARE(lineWith({QDate(year, 3, 1).toString("dd.MM.yyyy"), "Borç Kaydedildi", "100,00", "mart başı"}), 1);
        QCOMPARE(lineWith({QDate(year, 3, 31).toString("dd.MM.yyyy"), "Alacak Kaydedildi", "40,00", "mart sonu"}), 1);
        QCOMPARE(lineWith({"Bakiye", "66,00", "B"}), 1);
        // The firm's March movement is filtered out by the account number.
        QVERIFY(!text.contains("firma borcu"));
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestCariHareketDetay)
#include "tst_carihareketdetay.moc"
