// The subscriber entry screen and the address reference screen on real windows: the firm data
// shown or hidden by the group, the quick search by number, the required fields; the three
// linked reference grids with the defaults of new districts, and the screen freeing itself.
#include "subscribers/abone.h"
#include "subscribers/refSehir.h"

#include "screen/grid.h"
#include "screen/navigator.h"
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "db/dataset.h"
#include "screentest.h"
#include "testdb.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>
#include <QTableView>

using namespace subscribers;

class TestAboneRefsehir : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    std::unique_ptr<screen::Registry> reg;

    db::Connection& c() { return testsupport::database(); }

    static void choose(QComboBox* combo, const QString& text)
    {
        combo->setCurrentIndex(combo->findText(text));
        emit combo->activated(combo->currentIndex());
    }

private slots:
    void initTestCase()
    {
        testsupport::database();
        reg = std::make_unique<screen::Registry>(msgs);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
    }

    void subscriberEntry()
    {
        testsupport::clearTables({"abone"});
        c().exec("INSERT INTO stok (KOD, AD) VALUES ('H1', 'Yün Halı') ON DUPLICATE KEY UPDATE AD = AD");
        c().exec("INSERT INTO abone (ad, soyad, telefon, grub) VALUES ('Aydın', 'Kaya', 4641, 'ŞAHIS')");
        const int first = c().scalar("SELECT MAX(Aboneno) FROM abone").toInt();
        auto* s = reg->open<TfrmAbone>(screen::Registry::Beside);
        QVERIFY(QTest::qWaitForWindowExposed(s));
        auto* firma = s->findChild<QGroupBox*>("grpFirma");
        QVERIFY(!firma->isVisible());

        s->aboneEkleme(5321234567LL);
        QCOMPARE(s->abone()->value("il").toInt(), 53);
        QCOMPARE(s->findChild<QComboBox*>("comboSehir")->currentText(), QString("Rize"));
        auto* grup = s->findChild<QComboBox*>("comboGrup");
        choose(grup, "FİRMA");
        QVERIFY(firma->isVisible());
        choose(grup, "ŞAHIS");
        QVERIFY(!firma->isVisible());
        choose(s->findChild<QComboBox*>("comboIlce"), "Çayeli");
        choose(s->findChild<QComboBox*>("comboUrun"), "Yün Halı");
        s->abone()->setText("ad", "Elif");
        // Surname missing: the data layer refuses it through the handler in force; the row stays.
        QVERIFY(!s->run([s] { s->abone()->post(); }));
        QCOMPARE(s->abone()->state(), db::DataSet::State::Insert);
        s->abone()->setText("soyad", "Kurt");
        QVERIFY(s->run([s] { s->abone()->post(); }));
        QCOMPARE(c().scalar("SELECT CONCAT(abonead, ' ', abonesoyad, ' ', URUN, ' ', telefon) FROM abone WHERE ad = 'Elif'")
                     .toString(),
                 QString("Elif Kurt H1 5321234567"));

        // The grid names the district and product; the quick search narrows to one number.
        QVERIFY(s->abone()->locate("ad", "Elif"));
        QCOMPARE(s->abone()->value("IlceAdi").toString(), QString("Çayeli"));
        QCOMPARE(s->abone()->value("UrunAdi").toString(), QString("Yün Halı"));
        s->findChild<QLineEdit*>("edAraAboneNo")->setText(QString::number(first));
        QCOMPARE(s->abone()->rowCount(), 1);
        QCOMPARE(s->abone()->value("ad").toString(), QString("Aydın"));
        s->findChild<QLineEdit*>("edAraAboneNo")->clear();
        QCOMPARE(s->abone()->rowCount(), 2);
        s->close();
    }

    void referenceGrids()
    {
        QPointer<TfrmRefsehir> s = reg->open<TfrmRefsehir>(screen::Registry::Beside);
        QVERIFY(QTest::qWaitForWindowExposed(s));
        QVERIFY(s->sehir()->locate("Plaka", 53));
        QCOMPARE(s->ilce()->rowCount(), 12);
        QVERIFY(s->ilce()->locate("ilce", "Merkez"));
        QCOMPARE(s->mahalle()->rowCount(), 8);

        // A new district while Rize is current belongs to 53 and is offered to the subscriber screens.
        s->findChild<QTableView*>("viewIlce")->setFocus();
        s->ilce()->append();
        QCOMPARE(s->ilce()->value("Sehir").toInt(), 53);
        s->ilce()->setText("ilce", "Yeni Köy");
        s->ilce()->post();
        QCOMPARE(c().scalar("SELECT Sehir FROM ilce WHERE ilce = 'Yeni Köy'").toInt(), 53);
        s->mahalle()->append();
        QCOMPARE(s->mahalle()->value("ilce").toInt(), s->ilce()->value("ID").toInt());

        // Typing in the province list finds a province and overwrites none; after "+" on the
        // district list, typing goes into that list's new row.
        QVERIFY(s->sehir()->locate("Plaka", 1));
        const QString first = s->sehir()->text("Sehir");
        auto* viewSehir = s->findChild<screen::Grid*>("viewSehir");
        auto* viewIlce = s->findChild<screen::Grid*>("viewIlce");
        viewSehir->setFocus();
        QTest::keyClicks(viewSehir, "Ri");
        QCOMPARE(s->sehir()->value("Plaka").toInt(), 53);
        QVERIFY(!s->sehir()->hasPendingChanges());
        QCOMPARE(c().scalar("SELECT Sehir FROM sehir WHERE Plaka = 1").toString(), first);
        viewIlce->parentWidget()->findChild<screen::Navigator*>()->button(screen::Navigator::Insert)->click();
        QCOMPARE(QApplication::focusWidget()->parentWidget()->parentWidget(), viewIlce); // the cell's editor
        QTest::keyClicks(QApplication::focusWidget(), "Cayeli");
        viewIlce->commitEdit();
        s->ilce()->post();
        QCOMPARE(c().scalar("SELECT Sehir FROM ilce WHERE ilce = 'Cayeli'").toInt(), 53);
        c().exec("DELETE FROM ilce WHERE ilce = 'Cayeli'");

        // Another province: its own (no) districts.
        QVERIFY(s->sehir()->locate("Plaka", 61));
        QCOMPARE(s->ilce()->rowCount(), 0);

        // A pending row is not lost silently; then the screen frees itself.
        s->sehir()->append();
        s->sehir()->setText("Sehir", "Deneme");
        msgs.clear();
        msgs.answerYes();
        QVERIFY(s->close());
        QCOMPARE(msgs.count(), 1); // the question only: the dropped row is not saved on the way
        QCOMPARE(msgs.lastShown().title, QString("Çıkış Onayı"));
        QTRY_VERIFY_WITH_TIMEOUT(s.isNull(), 1000);
        QCOMPARE(c().scalar("SELECT COUNT(*) FROM sehir WHERE Sehir = 'Deneme'").toInt(), 0);
        c().exec("DELETE FROM ilce WHERE ilce = 'Yeni Köy'");
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestAboneRefsehir)
#include "tst_abone_refsehir.moc"
