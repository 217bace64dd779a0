// The call query on a real window: the searches (names beginning with Turkish letters, a text
// shaped like SQL found literally, a telephone typed with a leading zero, the day and the state),
// when each field searches, numbers that are no numbers, calls without a customer never listed,
// and the call list rendered to PDF and read back.
#include "screen/dateedit.h"
#include "screen/grid.h"
#include "screen/registry.h"
#include "screen/reportoutput.h"
#include "screen/scriptedmessages.h"
#include "calls/cagriSorgulama.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "screentest.h"
#include "testdb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

// One query window serves every slot: initTestCase fills the tables and shows it once, and init
// resets the search fields before each slot, so every slot starts from the unfiltered list.
class TestCagriSorgulama : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    // Reports the screen produces are recorded here rather than printed, so a test can count them
    // and inspect the last one.
    screen::RecordingReportOutput reports;
    std::unique_ptr<screen::Registry> reg;
    // State left on this screen by one slot carries into the next, except for what clearFields
    // resets.
    std::unique_ptr<TfrmcagriSorgulama> s;

    db::Connection& c() { return testsupport::database(); }

    // Inserts a customer with only its names and zero balances, then returns the ID that
    // LAST_INSERT_ID reports for this insert on the same connection; calls refer to a customer by
    // that ID in AboneNo.
    qlonglong addCustomer(const QString& ad, const QString& soyad)
    {
        c().exec(QStringLiteral("INSERT INTO cari (abonead, abonesoyad, Alacak, Borc) VALUES (?, ?, 0, 0)"), {ad, soyad});
        return c().scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toLongLong();
    }
    // An aboneNo of 0 is a call with no customer; aciklama is left empty unless given.
    void addCall(qlonglong aboneNo, qlonglong callerId, const QString& islem, const QDate& tarih, const QString& saat,
                 const QString& aciklama = {})
    {
        c().exec(QStringLiteral("INSERT INTO calling (Tarih, Saat, Islem, Aciklama, CallerID, AboneNo) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {tarih, saat, islem, aciklama, callerId, aboneNo});
    }

    // The names and states listed, in the grid's order.
    QStringList listed()
    {
        QStringList out;
        db::DataSet* q = s->qucagriSorgulama;
        // fetchAll reads all remaining rows first, so rowCount and valueAt cover the whole result
        // rather than only the rows fetched so far.
        q->fetchAll();
        for (int r = 0; r < q->rowCount(); ++r)
            out << q->valueAt(r, QStringLiteral("abonead")).toString() + QLatin1Char('/') +
                       q->valueAt(r, QStringLiteral("Islem")).toString();
        return out;
    }

    // Each character goes as its own key event carrying the character as text, so the field
    // changes one character at a time as a user's typing would, and any search that runs on each
    // change runs after every character.
    static void typeText(QWidget* w, const QString& text)
    {
        w->setFocus();
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

    // After emptying the four text fields, nulling the date and emptying the state text,
    // sorguOlustur is called directly so the list is rebuilt from the empty criteria whichever
    // fields search on change.
    void clearFields()
    {
        for (QLineEdit* e : {s->edTelefon, s->edAd, s->edSoyad, s->edAboneNo})
            e->clear();
        s->edTarih->setValue(QDate());
        s->comboIslem->setEditText(QString());
        s->sorguOlustur();
    }

    // The calls fall on this day, the day before and two days before, so a search by day alone
    // selects the three calls of this day that have a customer.
    const QDate day = QDate(2026, 3, 14);

private slots:
    // The registry, report output and error handler are set before the screen exists; the firma
    // row supplies the name the report header must print, checked in the PDF.
    void initTestCase()
    {
        reg = std::make_unique<screen::Registry>(msgs);
        reg->setReports(reports);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
        testsupport::clearTables({QStringLiteral("cari"), QStringLiteral("calling"), QStringLiteral("firma")});
        c().exec(QStringLiteral("INSERT INTO firma (Firma_Ad) VALUES ('Parlak Halı Yıkama')"));
        const qlonglong ayse = addCustomer(QStringLiteral("Ayşe"), QStringLiteral("Yılmaz"));
        const qlonglong aydin = addCustomer(QStringLiteral("Aydın"), QStringLiteral("Şahin"));
        const qlonglong ismail = addCustomer(QStringLiteral("İsmail"), QStringLiteral("Öztürk"));
        // A customer whose first name is text shaped like SQL; a search for that exact text must
        // list this customer's one call and nothing more.
        const qlonglong tricky = addCustomer(QStringLiteral("x' OR '1'='1"), QStringLiteral("Kaya"));
        addCall(ayse, 4621234567, QStringLiteral("Beklemede"), day, QStringLiteral("09:15:00"));
        addCall(ayse, 4621234567, QStringLiteral("Sipariş Alındı"), day.addDays(-1), QStringLiteral("10:00:00"));
        addCall(aydin, 5321112233, QStringLiteral("Beklemede"), day.addDays(-2), QStringLiteral("11:30:00"));
        addCall(ismail, 2125550101, QStringLiteral("Yanlış Çağrı"), day, QStringLiteral("12:45:00"));
        addCall(tricky, 3124445566, QStringLiteral("Beklemede"), day, QStringLiteral("13:00:00"));
        // A call from a number no customer has: never listed, the query joins calls with customers.
        addCall(0, 2169990000, QStringLiteral("Beklemede"), day, QStringLiteral("14:00:00"),
                QStringLiteral("Tanımsız Abone"));

        // The screen is created only after the data is inserted, so its first read already holds
        // it; waiting for the window to be active lets the key events sent later reach the focused
        // field.
        s = std::make_unique<TfrmcagriSorgulama>(*reg);
        s->show();
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.get(), 2000));
    }

    void init()
    {
        // Cleared so that msgs.count and msgs.last reflect only the slot about to run.
        msgs.clear();
        clearFields();
    }

    void openingListsEveryCallWithACustomer()
    {
        QCOMPARE(s->windowTitle(), QStringLiteral("Çağrı Sorgulama"));
        // Newest first, by day and then by time: 13:00, 12:45 and 09:15 on the chosen day, then
        // the day before, then two days before; the call with AboneNo 0 is missing, giving 5 calls
        // in the footer.
        QCOMPARE(listed(), (QStringList{"x' OR '1'='1/Beklemede", "İsmail/Yanlış Çağrı", "Ayşe/Beklemede",
                                        "Ayşe/Sipariş Alındı", "Aydın/Beklemede"}));
        QCOMPARE(s->viewCagri->footerText(QStringLiteral("AboneNo")), QStringLiteral("5 çağrı"));
    }

    // Each row names the field to fill, the text put in it and the calls expected; "Ay" matches
    // two first names, "%" must match nothing, so it is not taken as a LIKE wildcard, and a
    // telephone with a leading zero and spaces must match the stored digits 5321112233.
    void searches_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("first name, Turkish letters") << "ad" << "Ay" << QStringList{"Ayşe/Beklemede", "Ayşe/Sipariş Alındı", "Aydın/Beklemede"};
        QTest::newRow("dotted capital I") << "ad" << "İs" << QStringList{"İsmail/Yanlış Çağrı"};
        QTest::newRow("surname with Ş") << "soyad" << "Şa" << QStringList{"Aydın/Beklemede"};
        QTest::newRow("injection-shaped text is found literally") << "ad" << "x' OR '1'='1" << QStringList{"x' OR '1'='1/Beklemede"};
        QTest::newRow("injection-shaped text matches nothing else") << "soyad" << "' OR 1=1 -- " << QStringList{};
        QTest::newRow("like wildcard is literal") << "ad" << "%" << QStringList{};
        QTest::newRow("state") << "islem" << "Yanlış Çağrı" << QStringList{"İsmail/Yanlış Çağrı"};
        QTest::newRow("telephone with leading zero") << "telefon" << "0532 111 22 33" << QStringList{"Aydın/Beklemede"};
    }

    // The state combo's edit text is set in one step rather than typed; the telephone field is
    // searched with Enter after typing.
    void searches()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        if (field == QLatin1String("ad"))
            typeText(s->edAd, text);           // searches as the text changes
        else if (field == QLatin1String("soyad"))
            typeText(s->edSoyad, text);
        else if (field == QLatin1String("islem"))
            s->comboIslem->setEditText(text);  // searches as the text changes
        else {
            typeText(s->edTelefon, text);
            QTest::keyClick(s->edTelefon, Qt::Key_Return); // Enter-key search
        }
        QCOMPARE(listed(), expected);
        // No message means that none of the texts in the table was refused as invalid input.
        QCOMPARE(msgs.count(), 0);
    }

    void nameAndStateTogether()
    {
        typeText(s->edAd, QStringLiteral("Ay"));
        s->comboIslem->setCurrentIndex(s->comboIslem->findText(QStringLiteral("Beklemede")));
        // The name and state criteria combine: the three "Ay" calls less the one whose state is
        // not Beklemede leave two, matching the footer count.
        QCOMPARE(listed(), (QStringList{"Ayşe/Beklemede", "Aydın/Beklemede"}));
        QCOMPARE(s->viewCagri->footerText(QStringLiteral("AboneNo")), QStringLiteral("2 çağrı"));
    }

    void dayAndSubscriberNumber()
    {
        // The date is set and the query rebuilt explicitly with sorguOlustur.
        s->edTarih->setValue(day);
        s->sorguOlustur();
        QCOMPARE(listed(), (QStringList{"x' OR '1'='1/Beklemede", "İsmail/Yanlış Çağrı", "Ayşe/Beklemede"}));
        // Enter in AboneNo searches and moves on to Ad.
        const QString ayse = c().scalar(QStringLiteral("SELECT Aboneno FROM cari WHERE abonead = 'Ayşe'")).toString();
        // The customer number is read from cari by name, so the test needs no knowledge of the ID
        // assigned at insert.
        typeText(s->edAboneNo, ayse);
        QTest::keyClick(s->edAboneNo, Qt::Key_Return);
        QCOMPARE(listed(), (QStringList{"Ayşe/Beklemede"}));
        // The focus move may be handled on a later event loop pass, so this waits up to a second
        // for it instead of checking at once.
        QTRY_VERIFY_WITH_TIMEOUT(s->edAd->hasFocus(), 1000);
    }

    void numberFieldsThatAreNoNumbers()
    {
        // Text that is no number in AboneNo brings a message, and the list comes out empty rather
        // than unfiltered.
        typeText(s->edAboneNo, QStringLiteral("12 OR 1=1"));
        QTest::keyClick(s->edAboneNo, Qt::Key_Return);
        QCOMPARE(msgs.last(), QStringLiteral("Abone numarası bir sayı olmalıdır."));
        QCOMPARE(listed(), QStringList{});
        // AboneNo is emptied first so the second message and the empty list come from the
        // telephone field alone.
        s->edAboneNo->clear();
        typeText(s->edTelefon, QStringLiteral("abc"));
        QTest::keyClick(s->edTelefon, Qt::Key_Return);
        QCOMPARE(msgs.last(), QStringLiteral("Telefon numarası yalnızca rakamlardan oluşmalıdır."));
        QCOMPARE(listed(), QStringList{});
    }

    void reportListsTheCallsFoundOnePerLine()
    {
        typeText(s->edAd, QStringLiteral("Ay"));
        reports.clear();
        // The filter from typing "Ay" is still in force, so the report holds that search's three
        // calls.
        QTest::mouseClick(s->btnRapor, Qt::LeftButton);
        QCOMPARE(reports.count(), 1);
        const reports::Report& r = reports.last();
        QVERIFY(r.hasTemplate());
        QCOMPARE(r.orientation(), QPageLayout::Landscape);
        // Rows are read from the report's dataset by its name; three, one per call found.
        QCOMPARE(r.rows(QStringLiteral("cagriSorgulamadataset")).size(), 3);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("cagri.pdf"));
        QVERIFY(r.exportPdf(pdf));
        QProcess p;
        // The PDF is turned back into text with the pdftotext tool, with -layout keeping each
        // printed row on one line; waitForFinished is false if the tool cannot be run or takes
        // longer than the timeout.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(20000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        QVERIFY2(text.contains(QStringLiteral("Parlak Halı Yıkama")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("ÇAĞRI LİSTESİ")), qPrintable(text));
        const QStringList lines = text.split(QLatin1Char('\n'));
        // Counts the lines holding both strings, so a count of 1 proves one call's fields share
        // one printed line.
        auto lineWith = [&lines](const QString& a, const QString& b) {
            return std::count_if(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(a) && l.contains(b); });
        };
        // One line per call, with its subscriber, day, time, number and state.
        QCOMPARE(lineWith(QStringLiteral("Ayşe"), QStringLiteral("14.03.2026")), 1);
        QCOMPARE(lineWith(QStringLiteral("Ayşe"), QStringLiteral("Sipariş Alındı")), 1);
        QCOMPARE(lineWith(QStringLiteral("Aydın"), QStringLiteral("5321112233")), 1);
        // A customer outside the "Ay" search must not appear anywhere in the report.
        QVERIFY(!text.contains(QStringLiteral("İsmail")));
        QVERIFY2(text.contains(QStringLiteral("3 çağrı")), qPrintable(text));
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestCagriSorgulama)
#include "tst_cagrisorgulama.moc"
