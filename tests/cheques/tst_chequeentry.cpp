// The cheque entry screens on real windows. Incoming: the quick search over the accounts, a
// click starting a cheque with its defaults and owner, a second click dropping the first, the
// save-time warnings in order. Outgoing: passing a received cheque on (copied fields, the
// customer picker in its cheque mode, the received cheque out of hand and listed once as passed
// on, never passed on twice, back in hand when the outgoing row is deleted), a company cheque,
// and the outgoing list bringing a cheque back.
#include "cheques/cekTakip.h"
#include "cheques/cekcenetcikis.h"
#include "cheques/ceksenetGirisi.h"
#include "cheques/ceksenetcikisTakip.h"
#include "handoff/accountpick.h"

#include "screen/dateedit.h"
#include "screen/grid.h"
#include "screen/navigator.h"
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "db/dataset.h"
#include "db/errors.h"
#include "screentest.h"
#include "testdb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace cheques;

// Stands in for the account query's window.
class PickerScreen : public screen::Screen {
public:
    using Screen::Screen;
};

// Stands in for the account query opened as the customer picker: a window beside, as the shell
// opens it, when given a registry.
class PickerDouble : public handoff::AccountPicker {
public:
    void openPicker(int mode) override
    {
        modes << mode;
        if (reg)
            reg->open<PickerScreen>(screen::Registry::Beside, mode);
    }
    QList<int> modes;
    screen::Registry* reg = nullptr;
};

class TestChequeEntry : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    std::unique_ptr<screen::Registry> reg;
    std::shared_ptr<PickerDouble> picker = std::make_shared<PickerDouble>();

    db::Connection& c() { return testsupport::database(); }
    QVariant sql(const QString& s, const QVariantList& p = {}) { return c().scalar(s, p); }
    static QDate today() { return QDate::currentDate(); }

    qlonglong received(double tutar, const QDate& vade, qlonglong no, const QString& banka, int stok = 1)
    {
        QSqlQuery q = c().exec(
            "INSERT INTO ceksenetgiris (cariNo, islemtarihi, vadeTarihi, Tutar, ceksenetNo, Banka, ciroEden, kimden,"
            " Aciklama, Odeme_Durumu, Odenen_Tutar, StokDurumu, AlinisSebebi, cekTipi)"
            " VALUES (10, CURDATE(), ?, ?, ?, ?, 'Ali Kaya', 'Ali Kaya', 'a', 0, 0, ?, 'SATIŞA KARŞILIK',"
            " ' MUSTERI CEKI ')",
            {vade.startOfDay(), tutar, no, banka, stok});
        return q.lastInsertId().toLongLong();
    }

    template <class S> S* openScreen(int mode = 0)
    {
        auto* s = reg->open<S>(screen::Registry::Beside, mode);
        s->activateWindow();
        if (!QTest::qWaitForWindowActive(s, 2000))
            qWarning("window not active");
        return s;
    }

    static void clickRow(screen::Grid* grid, int row, int column = 0)
    {
        const QModelIndex index = grid->model()->index(row, column);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }

private slots:
    void initTestCase()
    {
        testsupport::isolateSettings();
        reg = std::make_unique<screen::Registry>(msgs);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
        reg->provide<handoff::AccountPicker>(picker);
        testsupport::clearTables({"cari", "site"});
        c().exec("INSERT INTO site (SiteNo, siteAdi) VALUES (3, 'Çamlık Sitesi')");
        c().exec("INSERT INTO cari (abonead, abonesoyad, Unvan, cariNo, C_Grup, siteNo) VALUES"
                 " ('Ali', 'Kaya', 'Kaya Ltd', 10, 'MUSTERI', 3), (NULL, NULL, 'Deniz AŞ', 11, 'FIRMA', NULL),"
                 " ('Zeynep', 'Ak', NULL, 12, 'FIRMA', NULL)");
    }

    void init()
    {
        msgs.clear();
        picker->modes.clear();
        picker->reg = nullptr;
        testsupport::clearTables({"ceksenetgiris", "ceksenetcikis"});
    }

    void incomingFromTheAccountList()
    {
        auto* e = openScreen<TfrmceksenetGirisi>();
        db::DataSet* tb = e->tbCekSenetGiris;
        QCOMPARE(e->quCari->rowCount(), 3);
        e->edAraAd->setText("%");        // a typed text, not a pattern
        QCOMPARE(e->quCari->rowCount(), 0);
        e->edAraAd->clear();
        e->comboAraGrup->setCurrentText("FIRMA");
        QCOMPARE(e->quCari->rowCount(), 2);
        QVERIFY(e->quCari->locate("Unvan", "Deniz AŞ"));

        // An account without a name: owner and endorser are its title.
        clickRow(e->viewCari, e->quCari->currentRow());
        QCOMPARE(tb->state(), db::DataSet::State::Insert);
        QCOMPARE(tb->value("kimden").toString(), QString("Deniz AŞ"));
        QCOMPARE(tb->value("ciroEden").toString(), QString("Deniz AŞ"));
        QCOMPARE(tb->value("cariNo").toLongLong(), 11);
        QCOMPARE(tb->value("cekTipi").toString(), QString(" MUSTERI CEKI "));
        QCOMPARE(tb->value("AlinisSebebi").toString(), QString("SATIŞA KARŞILIK"));
        QCOMPARE(tb->value("StokDurumu").toInt(), 1);
        QCOMPARE(tb->value("islemtarihi").toDateTime(), today().startOfDay());
        QCOMPARE(e->focusWidget(), e->edIslemTarihi);

        // A second account drops the unsaved cheque and starts another.
        e->comboAraGrup->setCurrentText("");
        QVERIFY(e->quCari->locate("abonead", "Ali"));
        clickRow(e->viewCari, e->quCari->currentRow());
        QCOMPARE(tb->value("kimden").toString(), QString("Ali Kaya"));
        QCOMPARE(tb->value("cariNo").toLongLong(), 10);

        // The warnings only inform: amount 0 is told and stored all the same.
        tb->setValue("vadeTarihi", today().addDays(30));
        tb->setValue("Banka", "TEB");
        tb->setValue("Aciklama", "Kira");
        QTest::keyClick(e->edKimden, Qt::Key_F3);
        QCOMPARE(msgs.texts(), QStringList{"Tutar Değeri Girilmemiş"});
        QCOMPARE(tb->state(), db::DataSet::State::Browse);
        QCOMPARE(sql("SELECT COUNT(*) FROM ceksenetgiris").toInt(), 1);
        QCOMPARE(sql("SELECT Tutar FROM ceksenetgiris").toDouble(), 0.0);
        QCOMPARE(sql("SELECT kimden FROM ceksenetgiris").toString(), QString("Ali Kaya"));

        // Only the first failing check is told; the missing due date then stops the save.
        clickRow(e->viewCari, e->quCari->currentRow());
        msgs.clear();
        QTest::keyClick(e->edKimden, Qt::Key_F3);
        QCOMPARE(msgs.texts().value(0), QString("Vade Tarihi Girilmemiş"));
        QCOMPARE(msgs.count(), 2); // and the data layer's refusal
        QCOMPARE(tb->state(), db::DataSet::State::Insert);
        tb->cancel();
        e->close();
    }

    void passingOnAReceivedCheque()
    {
        const QDate vade = today().addDays(45);
        const qlonglong first = received(300, today().addDays(5), 11, "HSBC");
        const qlonglong cheque = received(750, vade, 4711, "TEB");
        received(900, vade, 12, "TEB", 0); // no longer in hand: not offered
        auto* o = openScreen<TfrmceksenetCikis>();
        db::DataSet* tb = o->tbCekSenetCikis;
        db::DataSet* inHand = o->quEldekiCekler;
        QCOMPARE(inHand->rowCount(), 2);
        QVERIFY(inHand->locate("ID", cheque));
        QCOMPARE(inHand->value("AdSoyad").toString(), QString("Ali    Kaya"));
        QCOMPARE(inHand->value("Kalan_Tutar").toDouble(), 750.0);
        QCOMPARE(inHand->value("siteAdi").toString(), QString("Çamlık Sitesi"));
        QCOMPARE(inHand->value("BelgeTipi").toString(), QString("ÇEK"));

        // A first cheque clicked, then the one wanted: the first is dropped.
        QVERIFY(inHand->locate("ID", first));
        clickRow(o->viewCekler, inHand->currentRow());
        QVERIFY(inHand->locate("ID", cheque));
        clickRow(o->viewCekler, inHand->currentRow());
        QCOMPARE(tb->state(), db::DataSet::State::Insert);
        QCOMPARE(tb->value("Tutar").toDouble(), 750.0);
        QCOMPARE(tb->value("vadeTarihi").toDateTime(), vade.startOfDay());
        QCOMPARE(tb->value("ceksenetNo").toLongLong(), 4711);
        QCOMPARE(tb->value("Banka").toString(), QString("TEB"));
        QCOMPARE(tb->value("kimden").toString(), QString("Ali Kaya"));
        QCOMPARE(tb->value("cekTipi").toString(), QString(" MUSTERI CEKI "));
        QCOMPARE(tb->value("cikisSebebi").toString(), QString("ÜRÜNE KARŞILIK"));
        QCOMPARE(tb->value("StokDurumu").toInt(), 0);
        QCOMPARE(tb->value("Odenen_Tutar").toDouble(), 0.0);
        QVERIFY(tb->value("cariNo").isNull());
        QCOMPARE(o->focusWidget(), o->edVadeTarihi);
        QCOMPARE(picker->modes, (QList<int>{handoff::AccountPickMode::OutgoingCheque,
                                            handoff::AccountPickMode::OutgoingCheque}));

        // The picker hands the receiving account back; a customer without a number is refused.
        handoff::AccountChoice none;
        QVERIFY(!o->cariSecildi(none));
        QCOMPARE(msgs.last(), QString("Cari No Girilmemiş"));
        handoff::AccountChoice zeynep;
        zeynep.cariNo = 12;
        QVERIFY(o->cariSecildi(zeynep));
        QCOMPARE(tb->value("cariNo").toLongLong(), 12);

        QTest::keyClick(o->edTutar, Qt::Key_F3);
        QCOMPARE(tb->state(), db::DataSet::State::Browse);
        QCOMPARE(sql("SELECT COUNT(*) FROM ceksenetcikis WHERE girisID = ?", {cheque}).toInt(), 1);
        QCOMPARE(sql("SELECT StokDurumu FROM ceksenetgiris WHERE ID = ?", {cheque}).toInt(), 0);
        QCOMPARE(sql("SELECT StokDurumu FROM ceksenetgiris WHERE ID = ?", {first}).toInt(), 1);
        QVERIFY(!inHand->locate("ID", cheque)); // the list was read again
        QCOMPARE(inHand->rowCount(), 1);

        // The combined list shows it once, passed on.
        auto* combined = openScreen<TfrmcekTakip>();
        QVERIFY(combined->quCekTakip->locate("ID", cheque));
        QCOMPARE(combined->quCekTakip->rowCount(), 2);
        QCOMPARE(combined->quCekTakip->value("StokDurum").toString(), QString("STOKTA DEĞİL"));
        combined->close();

        // Another desk cannot pass the same cheque on again.
        QVERIFY_THROWS_EXCEPTION(
            db::ServerError,
            c().exec("INSERT INTO ceksenetcikis (islemtarihi, vadeTarihi, Tutar, ceksenetNo, Odeme_Durumu, Odenen_Tutar,"
                     " cekTipi, girisID) VALUES (CURDATE(), CURDATE(), 750, 4711, 0, 0, 'MUSTERI CEKI', ?)",
                     {cheque}));
        QCOMPARE(sql("SELECT COUNT(*) FROM ceksenetcikis").toInt(), 1);

        // Deleting the outgoing row puts the cheque back in hand.
        msgs.answerYes();
        o->navCekSenet->button(screen::Navigator::Delete)->click();
        QCOMPARE(sql("SELECT COUNT(*) FROM ceksenetcikis").toInt(), 0);
        QCOMPARE(sql("SELECT StokDurumu FROM ceksenetgiris WHERE ID = ?", {cheque}).toInt(), 1);
        QVERIFY(inHand->locate("ID", cheque));
        o->close();
    }

    void companyChequeAndTheOutgoingList()
    {
        auto* o = openScreen<TfrmceksenetCikis>();
        db::DataSet* tb = o->tbCekSenetCikis;
        o->btnFirmaCeki->click();
        QCOMPARE(tb->state(), db::DataSet::State::Insert);
        QCOMPARE(tb->value("cekTipi").toString(), QString("FIRMA CEKI"));
        QCOMPARE(tb->value("islemtarihi").toDateTime(), today().startOfDay());
        QVERIFY(tb->value("StokDurumu").isNull());
        QVERIFY(tb->value("girisID").isNull());
        QCOMPARE(picker->modes, QList<int>{handoff::AccountPickMode::OutgoingCheque});

        // Due date, amount and number are needed before it can be stored.
        QTest::keyClick(o->edTutar, Qt::Key_F3);
        QVERIFY(msgs.last().contains("must have a value"));
        QCOMPARE(tb->state(), db::DataSet::State::Insert);
        tb->setValue("vadeTarihi", today().addDays(60));
        tb->setValue("Tutar", 1200.0);
        tb->setValue("ceksenetNo", 9001);
        handoff::AccountChoice deniz;
        deniz.cariNo = 11;
        QVERIFY(o->cariSecildi(deniz));
        QTest::keyClick(o->edTutar, Qt::Key_F3);
        QCOMPARE(tb->state(), db::DataSet::State::Browse);
        const qlonglong id = tb->value("ID").toLongLong();

        // "Kayıt Arama": a click in the outgoing list shows that cheque here alone.
        c().exec("INSERT INTO ceksenetcikis (cariNo, islemtarihi, vadeTarihi, Tutar, ceksenetNo, Odeme_Durumu,"
                 " Odenen_Tutar, cekTipi) VALUES (10, CURDATE(), CURDATE(), 50, 1, 0, 0, 'FIRMA CEKI')");
        o->btnKayitArama->click();
        QPointer<TfrmcikilaneksenetTakip> l = reg->current<TfrmcikilaneksenetTakip>();
        QVERIFY(l && l->isVisible());
        QCOMPARE(l->quCekTakip->rowCount(), 2);
        QVERIFY(l->quCekTakip->locate("ID", id));
        clickRow(l->gridCek, l->quCekTakip->currentRow(), 1);
        QVERIFY(!l || !l->isVisible());
        tb->fetchAll();
        QCOMPARE(tb->rowCount(), 1);
        QCOMPARE(tb->value("ID").toLongLong(), id);
        QCOMPARE(tb->value("cariNo").toLongLong(), 11);
        QCOMPARE(o->focusWidget(), o->edCariNo);
        o->close();
    }

    void pickerOverTheModalScreen()
    {
        // Opened from the main window the screen is modal: the picker must still take input.
        picker->reg = reg.get();
        QPointer<PickerScreen> shown;
        QPointer<QWidget> pickerParent;
        QTimer::singleShot(0, this, [&] {
            auto* o = reg->current<TfrmceksenetCikis>();
            o->btnFirmaCeki->click();
            shown = reg->current<PickerScreen>();
            if (shown) {
                pickerParent = shown->parentWidget();
                shown->close();
            }
            o->tbCekSenetCikis->cancel();
            o->close();
        });
        auto* o = reg->open<TfrmceksenetCikis>(screen::Registry::Modal);
        QVERIFY(shown);
        QCOMPARE(pickerParent.data(), static_cast<QWidget*>(o));
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestChequeEntry)
#include "tst_chequeentry.moc"
