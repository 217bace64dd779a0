// The subscriber card on a real window: defaults of a new customer, the save-time checks, the
// quick search and the number filter, a customer started from a call, the neighbourhood list
// that follows the district, the closing guard and the error mapping it installs.
#include "subscribers/cari.h"

#include "screen/errorhandler.h"
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "db/dataset.h"
#include "screentest.h"
#include "testdb.h"

#include <QComboBox>
#include <QLineEdit>

using subscribers::Tfrmcari;

// Drives a real Tfrmcari window by keys, focus and combo signals, then reads back the data set,
// the widgets and the database. Messages go to msgs, and errors go through the registry's handler.
class TestCari : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    // Created once in initTestCase. Every card built here gets it, and its errors() becomes the
    // application's error handler, so messages raised inside slots are recorded by msgs.
    std::unique_ptr<screen::Registry> reg;

    db::Connection& c() { return testsupport::database(); }

    // The wait for activation matters because later checks compare QApplication::focusWidget() and
    // send F2/F3 to the window, which need the window to hold focus. A timeout only warns, so the
    // test then fails on a focus comparison. The unique_ptr closes and destroys the card when each
    // test ends.
    std::unique_ptr<Tfrmcari> shownCard()
    {
        auto s = std::make_unique<Tfrmcari>(*reg);
        s->show();
        s->activateWindow();
        if (!QTest::qWaitForWindowActive(s.get(), 2000))
            qWarning("window not active");
        return s;
    }

    // qFatal stops the run at once with the missing name, rather than letting the caller
    // dereference null.
    template <class W> static W* child(QWidget* s, const char* name)
    {
        W* w = s->findChild<W*>(QLatin1String(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }

    // Fetches every row before counting, so the loop covers the whole filtered set. Sorting makes
    // the result independent of the data set's order.
    static QStringList names(db::DataSet* ds)
    {
        ds->fetchAll();
        QStringList out;
        for (int i = 0; i < ds->rowCount(); ++i)
            out << ds->valueAt(i, "abonead").toString();
        out.sort();
        return out;
    }

    static void type(QWidget* w, const QString& text)
    {
        // Turkish letters cannot go through keyClicks: send the text as one key event.
        w->setFocus();
        // Focus is set first so that later checks of focusWidget(), and F3 sent to it, act on this
        // field.
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, text, Qt::NoModifier);
    }

private slots:
    void initTestCase()
    {
        testsupport::database();
        reg = std::make_unique<screen::Registry>(msgs);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
    }

    // Each test starts with no recorded messages, the default error mapping (a shown card installs
    // its own, as the last test checks), and empty cari and calling tables.
    void init()
    {
        msgs.clear();
        reg->errors().restoreDefault();
        testsupport::clearTables({"cari", "calling"});
    }

    void newCustomerDefaultsAndChecks()
    {
        auto s = shownCard();
        auto* edAd = child<QLineEdit>(s.get(), "edAd");
        // F2 on the window starts a new row and puts focus on the name field.
        QTest::keyClick(s.get(), Qt::Key_F2);
        QCOMPARE(s->cari()->state(), db::DataSet::State::Insert);
        QCOMPARE(QApplication::focusWidget(), edAd);
        QCOMPARE(child<QComboBox>(s.get(), "comboCGrup")->currentText(), QString("SAHIS"));
        QCOMPARE(s->cari()->value("il").toInt(), 53);
        QCOMPARE(s->cari()->value("tarih").toDate(), QDate::currentDate());
        QCOMPARE(s->cari()->value("Borc").toDouble(), 0.0);

        // A person without a surname: the message, the focus on the name, and the row is stored.
        type(edAd, "Ayşe");
        child<QLineEdit>(s.get(), "edSoyad")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        QCOMPARE(msgs.texts(), QStringList{"Ad veya Soyaddan birisi girilmemiş"});
        QCOMPARE(QApplication::focusWidget(), edAd);
        // Browse, not Insert: the message is shown, but the post still happens.
        QCOMPARE(s->cari()->state(), db::DataSet::State::Browse);
        QCOMPARE(c().scalar("SELECT COUNT(*) FROM cari WHERE abonead = 'Ayşe' AND abonesoyad IS NULL").toInt(), 1);

        // A firm without its title.
        msgs.clear();
        QTest::keyClick(s.get(), Qt::Key_F2);
        type(edAd, "Deniz");
        auto* grup = child<QComboBox>(s.get(), "comboCGrup");
        grup->setFocus();
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so it
        // is emitted by hand to run the card's group handling.
        grup->setCurrentIndex(grup->findText("FIRMA"));
        emit grup->activated(grup->currentIndex());
        QTest::keyClick(grup, Qt::Key_F3);
        QCOMPARE(msgs.texts(), QStringList{"Firma ünvanını giriniz."});
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(s.get(), "edUnvan"));
        // The firm row is stored even without its title, as the surname case was. The count is 1
        // because the earlier row is SAHIS.
        QCOMPARE(c().scalar("SELECT COUNT(*) FROM cari WHERE C_Grup = 'FIRMA'").toInt(), 1);

        // The firm's invoice data, which issued invoices require, is kept on the card.
        msgs.clear();
        type(child<QLineEdit>(s.get(), "edUnvan"), "Deniz Tekstil");
        type(child<QLineEdit>(s.get(), "edVergiDairesi"), "Rize");
        child<QLineEdit>(s.get(), "edVergiNo")->setFocus();
        // Digits are plain ASCII, so keyClicks works here. The value read back as 1234567890 shows
        // the tax number is stored as a number.
        QTest::keyClicks(child<QLineEdit>(s.get(), "edVergiNo"), "1234567890");
        type(child<QLineEdit>(s.get(), "edFaturaAdresi"), "Çarşı cad. 5 Merkez");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        // No message now that the title is set, and the invoice fields land in fvd, fvno and
        // Fatura_Adresi.
        QCOMPARE(msgs.texts(), QStringList{});
        auto q = c().exec("SELECT fvd, fvno, Fatura_Adresi FROM cari WHERE C_Grup = 'FIRMA'");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("Rize"));
        QCOMPARE(q.value(1).toLongLong(), 1234567890LL);
        QCOMPARE(q.value(2).toString(), QString("Çarşı cad. 5 Merkez"));
    }

    void quickSearchAndNumberFilter()
    {
        // The doubled quotes in the SQL literal store the name x' OR '1'='1. It is used below to
        // show the search takes typed text literally.
        c().exec("INSERT INTO cari (abonead, abonesoyad, C_Grup, cariNo, tarih) VALUES"
                 " ('Ayşe', 'Yılmaz', 'SAHIS', 100, CURDATE()), ('Aydın', 'Kaya', 'FIRMA', 700, CURDATE()),"
                 " ('Işıl', 'Öz', 'SAHIS', 101, CURDATE()), ('x'' OR ''1''=''1', 'Z', 'SAHIS', 102, CURDATE())");
        auto s = shownCard();
        QCOMPARE(s->cari()->rowCount(), 4);
        auto* ad = child<QLineEdit>(s.get(), "edAraAd");
        auto* grup = child<QComboBox>(s.get(), "comboAraGrup");
        // Setting the text is enough to refilter; no Enter is needed.
        ad->setText("Ay");
        QCOMPARE(names(s->cari()), (QStringList{"Aydın", "Ayşe"}));
        // The group text combines with the name: "Ay" plus FIRMA keeps only Aydın.
        grup->setEditText("FIRMA");
        QCOMPARE(names(s->cari()), QStringList{"Aydın"});
        ad->clear();
        grup->setEditText("");
        QCOMPARE(s->cari()->rowCount(), 4);
        // One row, not all four: the quotes are matched as characters.
        ad->setText("x' OR '1'='1");
        QCOMPARE(names(s->cari()), QStringList{"x' OR '1'='1"});
        ad->clear();

        // Enter on an empty "Abone No :" only moves on; with a number it shows that customer.
        auto* no = child<QLineEdit>(s.get(), "edCariNo");
        // Moving to a stored row and cancelling leaves no pending insert, so Enter below follows
        // the browsing behaviour, not the new-customer one shown in the next test.
        s->cari()->first();
        s->cari()->cancel();
        no->setFocus();
        no->clear();
        // With an empty number, Enter only moves focus to edAd, and all four rows stay listed.
        QTest::keyClick(no, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(s.get(), "edAd"));
        QCOMPARE(s->cari()->rowCount(), 4);
        s->cari()->cancel();
        // Locating Aydın puts its number 700 into edCariNo, so Enter filters the list to that
        // number.
        QVERIFY(s->cari()->locate("abonead", "Aydın"));
        no->setFocus();
        QTest::keyClick(no, Qt::Key_Return);
        QCOMPARE(names(s->cari()), QStringList{"Aydın"});
        QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(s.get(), "edAd"));
    }

    void numberSearchNeverWritesIntoTheCustomerShown()
    {
        testsupport::clearTables({"cari"});
        c().exec("INSERT INTO cari (abonead, abonesoyad, C_Grup, cariNo, tarih) VALUES"
                 " ('Ali', 'Can', 'SAHIS', 101, CURDATE()), ('Veli', 'Kaya', 'SAHIS', 103, CURDATE())");
        auto s = shownCard();
        QVERIFY(s->cari()->locate("cariNo", 103));
        auto* no = child<QLineEdit>(s.get(), "edCariNo");
        QCOMPARE(no->text(), QString("103"));
        no->setFocus();
        // The shown 103 is replaced with 101. The database checks that follow show the typed text
        // went to the search, not into Veli's cariNo.
        no->selectAll();
        QTest::keyClicks(no, "101");
        QTest::keyClick(no, Qt::Key_Return);
        QCOMPARE(names(s->cari()), QStringList{"Ali"}); // the search only narrows the list
        QCOMPARE(s->cari()->state(), db::DataSet::State::Browse);
        QCOMPARE(c().scalar("SELECT cariNo FROM cari WHERE abonead = 'Veli'").toLongLong(), 103);
        QCOMPARE(c().scalar("SELECT COUNT(*) FROM cari WHERE cariNo = 101").toInt(), 1);

        // For a new customer the number typed there is its account number.
        QTest::keyClick(s.get(), Qt::Key_F2);
        // F2 empties the field. What is typed there now becomes the new row's cariNo, 205, on F3.
        QCOMPARE(no->text(), QString());
        no->setFocus();
        QTest::keyClicks(no, "205");
        type(child<QLineEdit>(s.get(), "edAd"), "Cem");
        type(child<QLineEdit>(s.get(), "edSoyad"), "Er");
        QTest::keyClick(s.get(), Qt::Key_F3);
        QCOMPARE(c().scalar("SELECT cariNo FROM cari WHERE abonead = 'Cem'").toLongLong(), 205);
    }

    void customerFromACall()
    {
        // A call with AboneNo 0 from the number that is about to become a customer.
        c().exec("INSERT INTO calling (Tarih, Islem, Aciklama, CallerID, AboneNo)"
                 " VALUES (CURDATE(), 'Beklemede', 'Tanımsız Abone', 4641112233, 0)");
        auto s = std::make_unique<Tfrmcari>(*reg);
        // Called before show: the new row starts with the caller's number. The field may show it
        // with spaces, so they are removed before comparing.
        s->aboneEkleme(4641112233LL);
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        QCOMPARE(child<QLineEdit>(s.get(), "edTelefon")->text().remove(' '), QString("4641112233"));
        QCOMPARE(s->cari()->value("tarih").toDate(), QDate::currentDate());
        type(child<QLineEdit>(s.get(), "edAd"), "Kemal");
        type(child<QLineEdit>(s.get(), "edSoyad"), "Şahin");
        QTest::keyClick(s.get(), Qt::Key_F3);
        // Both name and surname are given, so no save message appears.
        QCOMPARE(msgs.count(), 0);
        const qlonglong no = c().scalar("SELECT Aboneno FROM cari WHERE telefon = 4641112233").toLongLong();
        QVERIFY(no > 0);
        // The call that came before the customer existed now belongs to it.
        QCOMPARE(c().scalar("SELECT AboneNo FROM calling").toLongLong(), no);
    }

    void neighbourhoodsFollowTheDistrict()
    {
        auto s = shownCard();
        QTest::keyClick(s.get(), Qt::Key_F2);
        auto* ilce = child<QComboBox>(s.get(), "comboIlce");
        auto* mahalle = child<QComboBox>(s.get(), "comboMahalle");
        // The card's district list holds the 12 districts of province 53, the default il.
        QCOMPARE(ilce->count(), 12);
        ilce->setCurrentIndex(ilce->findText("Merkez"));
        emit ilce->activated(ilce->currentIndex());
        // Choosing a district writes its ID, not its name, into ilce.
        QCOMPARE(s->cari()->value("ilce").toInt(),
                 c().scalar("SELECT ID FROM ilce WHERE Sehir = 53 AND ilce = 'Merkez'").toInt());
        // The neighbourhood list is reloaded for Merkez, which has 8.
        QCOMPARE(mahalle->count(), 8);
        mahalle->setCurrentIndex(mahalle->findText("Tophane"));
        emit mahalle->activated(mahalle->currentIndex());
        // Another district: the old neighbourhood does not belong to it.
        ilce->setCurrentIndex(ilce->findText("Pazar"));
        emit ilce->activated(ilce->currentIndex());
        // Pazar's neighbourhoods replace the list, and the chosen Tophane is cleared from the row.
        QCOMPARE(mahalle->count(), 0);
        QVERIFY(s->cari()->value("mahalle").isNull());
    }

    void closingGuardAndErrorMapping()
    {
        auto s = shownCard();
        // init restored the default mapping, so this one comes from showing the card.
        QVERIFY(reg->errors().mapping().has_value()); // installed when shown
        QTest::keyClick(s.get(), Qt::Key_F2);
        type(child<QLineEdit>(s.get(), "edAd"), "Cem");
        // Letters in a number field: the card's own text for a conversion error.
        auto* kat = child<QLineEdit>(s.get(), "edKat");
        kat->setFocus();
        QTest::keyClicks(kat, "iki");
        // Enter leaves the field with letters in it, which raises the conversion error through the
        // card's mapping.
        QTest::keyClick(kat, Qt::Key_Return);
        // The card's text for a conversion error, and which field it was.
        QVERIFY2(msgs.last().startsWith("Donuşturme Hatası\n") && msgs.last().contains("'kat'"), qPrintable(msgs.last()));
        // The bad text is removed before closing, so the close below meets only the pending row.
        kat->clear();
        QTest::keyClick(kat, Qt::Key_Return);

        msgs.clear();
        // Answering No keeps the window open and the new row in Insert.
        msgs.answerNo();
        QVERIFY(!s->close());
        QCOMPARE(msgs.lastShown().text, QString("Yarın kalan işleminiz var.Çıkmak İstiyormusunuz?"));
        QCOMPARE(msgs.lastShown().title, QString("Çıkış Onayı"));
        QCOMPARE(s->cari()->state(), db::DataSet::State::Insert);
        // Yes closes the card, and the pending row is dropped, not stored: cari stays empty.
        msgs.answerYes();
        QVERIFY(s->close());
        QCOMPARE(c().scalar("SELECT COUNT(*) FROM cari").toInt(), 0);
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestCari)
#include "tst_cari.moc"
