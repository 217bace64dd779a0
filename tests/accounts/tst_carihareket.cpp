// Movement entry over a real database: a posted debit and credit change the customer's totals
// (kept by the database) and the balances of the list, each movement gets a code of its own,
// a movement without a required value stays for correction behind the closing guard, the quick
// search narrows the list, and F2 opens the movement detail of the customer typed.
#include "accounts/carihareket.h"
#include "accounts/carihareketdetay.h"
#include "db/dataset.h"
#include "screen/dateedit.h"
#include "screen/navigator.h"
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "fixture.h"
#include "screentest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using accounts::Tfrmcarihareket;
using namespace fixture;

// The registry, the scripted messages and the four customers live for the whole run, so later
// slots see what earlier ones posted. Each slot builds its own screen through shown().
class TestCariHareket : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    // Built in initTestCase so that the application's error handler can be pointed at its errors()
    // before any screen exists.
    std::unique_ptr<screen::Registry> reg;

    // The screen is shown and activated so that key clicks and focus changes reach it; if it is
    // not active within 2 s the run only warns and carries on.
    std::unique_ptr<Tfrmcarihareket> shown()
    {
        auto s = std::make_unique<Tfrmcarihareket>(*reg);
        s->show();
        s->activateWindow();
        if (!QTest::qWaitForWindowActive(s.get(), 2000))
            qWarning("window not active");
        return s;
    }
    // Looks the widget up by object name; a missing name stops the whole run with qFatal, not just
    // the current slot.
    template <class W> static W* child(QWidget* s, const char* name)
    {
        auto* w = s->findChild<W*>(QString::fromLatin1(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    // Sends one key event per character, as an operator types, then Tab to leave the field so that
    // anything bound to leaving it runs too.
    static void type(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::keyClick(e, Qt::Key_Tab);
    }
    static void press(Tfrmcarihareket* s, screen::Navigator::Button b)
    {
        child<screen::Navigator>(s, "navHareket")->button(b)->click();
    }
    // Types a whole movement as the operator does; an empty description is left out.
    static void enter(Tfrmcarihareket* s, const QString& cariNo, int formIndex, const QDate& date, const char* radio,
                      const QString& amount, const QString& aciklama)
    {
        // Insert opens a new row in the movement table before any field is typed.
        press(s, screen::Navigator::Insert);
        type(child<QLineEdit>(s, "edcariNo"), cariNo);
        auto* form = child<QComboBox>(s, "comboislemtur");
        form->setCurrentIndex(formIndex);
        // setCurrentIndex alone does not emit activated, which only a user choice fires, so the
        // signal is emitted by hand to run the screen's handler.
        emit form->activated(formIndex);
        auto* d = child<screen::DateEdit>(s, "dtislemtarihi");
        d->setValue(date);
        // valueEdited is emitted by hand, as an operator edit would emit it; setValue alone is not
        // taken as an edit here.
        emit d->valueEdited(date);
        type(child<QLineEdit>(s, "edMakbuzno"), "M-1");
        if (!aciklama.isEmpty())
            type(child<QLineEdit>(s, "edaciklama"), aciklama);
        // rbBorc records a debit and rbAlacak a credit; the amount is typed last.
        child<QRadioButton>(s, radio)->click();
        type(child<QLineEdit>(s, "edTutar"), amount);
    }
    // The column name is spliced into the SQL text, so it must be a literal from this file; the
    // key is bound.
    static QVariant customerValue(qlonglong aboneno, const char* field)
    {
        return c().scalar(QStringLiteral("SELECT %1 FROM cari WHERE Aboneno = ?").arg(QLatin1String(field)), {aboneno});
    }
    static QStringList listedNames(Tfrmcarihareket* s)
    {
        // fetchAll comes first so that rowCount counts the whole result, not only the rows fetched
        // so far.
        db::DataSet* ds = s->cariListesi();
        ds->fetchAll();
        QStringList l;
        for (int i = 0; i < ds->rowCount(); ++i)
            l << ds->valueAt(i, "abonead").toString();
        return l;
    }

    // Aboneno of the customer with account number 21; movements are posted by account number but
    // the totals are read by Aboneno.
    qlonglong ahmet = 0;

private slots:
    void initTestCase()
    {
        reg = std::make_unique<screen::Registry>(msgs);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
        // Names matter for quickSearch: Ali (12) and Alp (13) begin with "Al", and Veli (14) does
        // not.
        ahmet = customer({"Ahmet", "Kaya", 21});
        customer({"Ali", "Demir", 12});
        customer({"Alp", "Er", 13});
        customer({"Veli", "Can", 14});
    }

    // Cleared per slot so that count() and last() reflect only this slot's messages.
    void init() { msgs.clear(); }

    void postedMovementsChangeTheBalance()
    {
        auto s = shown();
        db::DataSet* list = s->cariListesi();
        // Dated in the current month, which the movement detail opens on.
        const QDate today = QDate::currentDate();
        enter(s.get(), "21", 0, today.addDays(-1), "rbBorc", "250", "Halı yıkama");
        press(s.get(), screen::Navigator::Post);
        // No message means the post went through; a refused post would leave one.
        QCOMPARE(msgs.count(), 0);
        // Stored, and gone from the entry fields.
        QCOMPARE(s->hareketTablosu()->rowCount(), 0);
        QCOMPARE(child<QLineEdit>(s.get(), "edTutar")->text(), QString());
        QVERIFY(!child<QRadioButton>(s.get(), "rbBorc")->isChecked()); // no direction shown for the next one
        // Borc comes from the stored movement, not from the screen, so 250 here proves that the
        // database updated the total.
        QCOMPARE(customerValue(ahmet, "Borc").toDouble(), 250.0);
        QVERIFY(list->locate("Aboneno", ahmet));
        // Debit 250 and no credit: balance 250, direction "B".
        QCOMPARE(list->value("Bakiye").toDouble(), 250.0);
        QCOMPARE(list->value("Bakiyeturu").toString(), QString("B"));

        enter(s.get(), "21", 1, today, "rbAlacak", "400", "Ödeme");
        press(s.get(), screen::Navigator::Post);
        QCOMPARE(customerValue(ahmet, "Alacak").toDouble(), 400.0);
        QVERIFY(list->locate("Aboneno", ahmet));
        // Credit 400 against debit 250 gives 400 − 250 = 150, and the direction flips to "A".
        QCOMPARE(list->value("Bakiye").toDouble(), 150.0);
        QCOMPARE(list->value("Bakiyeturu").toString(), QString("A"));

        // What was stored, each with a code of its own.
        QSqlQuery q = c().exec("SELECT islemtur, islemtarihi, Makbuzno, aciklama, islemturu, Tutar, islemKodu"
                               " FROM carihareket WHERE cariNo = 21 ORDER BY ID");
        // Rows come in ID order, so the debit is first. Form index 0 stored as "Nakit", index 1 as
        // "Dekont".
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("Nakit"));
        QCOMPARE(q.value(1).toDate(), today.addDays(-1));
        QCOMPARE(q.value(2).toString(), QString("M-1"));
        QCOMPARE(q.value(3).toString(), QString("Halı yıkama"));
        QCOMPARE(q.value(4).toInt(), 0);
        const QString first = q.value(6).toString();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString("Dekont"));
        QCOMPARE(q.value(4).toInt(), 1);
        QCOMPARE(q.value(5).toDouble(), 400.0);
        const QString second = q.value(6).toString();
        // Each code starts with CH, is 12 characters long and differs from the other movement's
        // code.
        QVERIFY(first.startsWith("CH") && first.size() == 12);
        QVERIFY(second.startsWith("CH") && second != first);

        // F2 with the number in the quick search: both movements in the customer's detail.
        auto* edAboneNo = child<QLineEdit>(s.get(), "edAboneNo");
        edAboneNo->setFocus();
        edAboneNo->setText("21");
        // F2 in the quick-search number opens the movement detail through the registry, with the
        // number copied into its edcariNo.
        QTest::keyClick(edAboneNo, Qt::Key_F2);
        auto* detay = reg->current<accounts::Tfrmcarihareketdetay>();
        QVERIFY(detay && detay->isVisible());
        QCOMPARE(detay->findChild<QLineEdit*>("edcariNo")->text(), QString("21"));
        db::DataSet* ds = detay->hareketListesi();
        ds->fetchAll();
        QStringList listed;
        for (int i = 0; i < ds->rowCount(); ++i)
            listed << ds->valueAt(i, "aciklama").toString() + " " + ds->valueAt(i, "islembicimi").toString();
        // When yesterday lies in the previous month, the detail, which opens on the current month,
        // shows only the credit.
        if (today.addDays(-1).month() == today.month())
            QCOMPARE(listed, (QStringList{"Halı yıkama Borç Kaydedildi", "Ödeme Alacak Kaydedildi"}));
        else
            QCOMPARE(listed, QStringList{"Ödeme Alacak Kaydedildi"});
        // Closed so that later slots find the detail either absent or hidden.
        detay->close();
    }

    void typingIntoTheEmptyScreenStartsTheMovement()
    {
        // No "Yeni Kayıt" first: the first digit typed starts the movement and is kept.
        auto s = shown();
        auto* edcariNo = child<QLineEdit>(s.get(), "edcariNo");
        // No Insert was pressed: the first key starts a new row and the digit is kept, so the
        // whole "102" reaches cariNo.
        type(edcariNo, "102");
        QCOMPARE(edcariNo->text(), QString("102"));
        QCOMPARE(s->hareketTablosu()->state(), db::DataSet::State::Insert);
        QCOMPARE(s->hareketTablosu()->value("cariNo").toLongLong(), 102);
        // The pending row makes the close ask for confirmation; the answer is queued first so that
        // Yes drops the row and the screen closes.
        msgs.answerYes();
        s->close();
    }

    void missingValueStaysForCorrection()
    {
        auto s = shown();
        // Form index 2 with no description leaves aciklama empty, which the post refuses.
        enter(s.get(), "21", 2, QDate(2026, 3, 4), "rbBorc", "10", QString());
        press(s.get(), screen::Navigator::Post);
        // The refused row stays in Insert with its amount, so the operator can correct it and post
        // again.
        QCOMPARE(msgs.last(), QString("Field 'aciklama' must have a value"));
        QCOMPARE(s->hareketTablosu()->state(), db::DataSet::State::Insert);
        QCOMPARE(s->hareketTablosu()->value("Tutar").toDouble(), 10.0);

        // The closing guard: No keeps the movement, Yes drops it.
        msgs.answerNo();
        s->close();
        QVERIFY(s->isVisible());
        QCOMPARE(msgs.lastShown().title, QString("Çıkış Onayı"));
        QCOMPARE(msgs.last(), screen::Screen::guardText(screen::Screen::GuardText::PendingChanges));
        QCOMPARE(s->hareketTablosu()->state(), db::DataSet::State::Insert);
        msgs.answerYes();
        s->close();
        QVERIFY(!s->isVisible());
        // Confirming the close discarded the row: nothing with amount 10 was stored.
        QCOMPARE(c().scalar("SELECT COUNT(*) FROM carihareket WHERE Tutar = 10").toInt(), 0);
    }

    void quickSearch()
    {
        auto s = shown();
        QCOMPARE(listedNames(s.get()).size(), 4);
        auto* edAdi = child<QLineEdit>(s.get(), "edAdi");
        auto* edAboneNo = child<QLineEdit>(s.get(), "edAboneNo");
        // The name filter applies as soon as its text changes; it matches the start of the name.
        edAdi->setText("Al");
        QCOMPARE(listedNames(s.get()), (QStringList{"Ali", "Alp"}));
        edAboneNo->setFocus();
        edAboneNo->setText("12");
        // The number filter applies only on Return, and both filters hold together.
        QTest::keyClick(edAboneNo, Qt::Key_Return);
        QCOMPARE(listedNames(s.get()), QStringList{"Ali"});
        // 14 is Veli's number, but Veli does not begin with "Al", so the combined filter lists no
        // one.
        edAboneNo->setText("14"); // Veli's number, but Veli does not begin with Al
        QTest::keyClick(edAboneNo, Qt::Key_Return);
        QCOMPARE(listedNames(s.get()), QStringList());
        edAdi->clear();
        edAboneNo->clear();
        // Clearing both boxes and pressing Return again lists all four customers.
        QTest::keyClick(edAboneNo, Qt::Key_Return);
        QCOMPARE(listedNames(s.get()).size(), 4);
    }

    void f2WithoutATextDoesNothing()
    {
        auto s = shown();
        // F2 on an empty box opens nothing; current() may still return a hidden detail closed by
        // an earlier slot, hence the two-part check.
        for (const char* name : {"edAboneNo", "edAdi"}) {
            auto* e = child<QLineEdit>(s.get(), name);
            e->setFocus();
            QTest::keyClick(e, Qt::Key_F2);
        }
        QVERIFY(!reg->current<accounts::Tfrmcarihareketdetay>() || !reg->current<accounts::Tfrmcarihareketdetay>()->isVisible());
        // With a first name: the detail searches by it.
        auto* edAdi = child<QLineEdit>(s.get(), "edAdi");
        edAdi->setText("Ahm");
        // F2 on the name box carries the name text into the detail's edAd instead of the number.
        QTest::keyClick(edAdi, Qt::Key_F2);
        auto* detay = reg->current<accounts::Tfrmcarihareketdetay>();
        QVERIFY(detay && detay->isVisible());
        QCOMPARE(detay->findChild<QLineEdit*>("edAd")->text(), QString("Ahm"));
        detay->close();
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestCariHareket)
#include "tst_carihareket.moc"
