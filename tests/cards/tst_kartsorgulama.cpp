// The card screens on real windows and a real database: the card movement query (opening on the
// last 40 days, its filters, the all-time totals that follow only the card filters, what is
// still owed) and the card definitions screen, whose cards and movements the query then shows.
#include "cards/kartTanimlama.h"
#include "cards/kartsorgulama.h"
#include "db/dataset.h"
#include "screen/dateedit.h"
#include "screen/grid.h"
#include "screen/navigator.h"
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "screentest.h"
#include "testdb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace cards;
using State = db::DataSet::State;

class TestKartSorgulama : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    std::unique_ptr<screen::Registry> reg;
    std::unique_ptr<TfrmkartSorgulama> s;
    const QDate today = QDate::currentDate();

    static db::Connection& c() { return testsupport::database(); }
    static void card(const QString& no, const QString& banka, const QString& adi, const QString& soyadi)
    {
        c().exec("INSERT INTO kredikartlari (KartNo, BankaAdi, Adi, Soyadi, SKTarihi, GuvNo, EkstreHaftasi, KartLimiti, "
                 "Aciklama) VALUES (?, ?, ?, ?, '2029-01-31', 123, '2. Hafta', 10000, 'Şirket kartı')",
                 {no, banka, adi, soyadi});
    }
    void movement(const QString& no, int tur, int daysAgo, qlonglong tutar)
    {
        c().exec("INSERT INTO kredikarthareket (Tarih, islemTuru, islemTutar, KartNo) VALUES (?, ?, ?, ?)",
                 {today.addDays(-daysAgo).startOfDay(), tur, tutar, no});
    }
    // "card number/amount/kind" of each movement listed.
    QStringList listed() const
    {
        QStringList out;
        db::DataSet* q = s->quKartHareket;
        q->fetchAll();
        for (int r = 0; r < q->rowCount(); ++r)
            out << q->valueAt(r, "KartNo").toString().left(4) + '/' + q->valueAt(r, "islemTutar").toString() + '/'
                       + q->valueAt(r, "islemBicimi").toString().left(1);
        return out;
    }
    QStringList totals() const
    {
        return {s->edHarcanan->text(), s->edOdenen->text(), s->edOdenmesiGereken->text()};
    }
    static void type(QWidget* w, const QString& text)
    {
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }

private slots:
    void initTestCase()
    {
        reg = std::make_unique<screen::Registry>(msgs);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
        testsupport::clearTables({"kredikartlari", "kredikarthareket"});
        card("1111222233334444", "Akbank", "Ali", "Kaya");
        card("5555666677778888", "Garanti", "Ayşe", "Öztürk");
        card("9999000011112222", "İş Bankası", "Can", "Demir");
        movement("1111222233334444", 0, 50, 500);  // before the 40 days
        movement("5555666677778888", 0, 41, 700);  // one day before them
        movement("5555666677778888", 0, 40, 50);   // their first day
        movement("1111222233334444", 0, 10, 1000);
        movement("1111222233334444", 1, 5, 300);
        movement("9999000011112222", 1, 3, 400);   // a card with payments only
        movement("0000000000000000", 0, 1, 9999);  // no card with this number: never listed or counted
        movement("1111222233334444", 1, 0, 200);   // today

        s = std::make_unique<TfrmkartSorgulama>(*reg);
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.get(), 2000));
    }

    void init() { msgs.clear(); }

    void opensOnTheLast40DaysWithAllTimeTotals()
    {
        QCOMPARE(s->windowTitle(), QString("Kart Sorgulama"));
        QCOMPARE(s->edBitis->value(), today);
        QCOMPARE(s->edBaslangic->value(), today.addDays(-40));
        QCOMPARE(listed(), (QStringList{"5555/50/B", "1111/1000/B", "1111/300/A", "9999/400/A", "1111/200/A"}));
        QCOMPARE(totals(), (QStringList{"2250", "900", "1350"}));
    }

    void typeFiltersTheListNotTheTotals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("Alacak") << "Alacak" << QStringList{"1111/300/A", "9999/400/A", "1111/200/A"};
        QTest::newRow("Borc") << "Borc" << QStringList{"5555/50/B", "1111/1000/B"};
        QTest::newRow("Borç with the Turkish letter filters nothing")
            << "Borç" << QStringList{"5555/50/B", "1111/1000/B", "1111/300/A", "9999/400/A", "1111/200/A"};
    }
    void typeFiltersTheListNotTheTotals()
    {
        QFETCH(QString, text);
        s->comboIslemTuru->setEditText(text);
        QTEST(listed(), "expected");
        QCOMPARE(totals(), (QStringList{"2250", "900", "1350"}));
        s->comboIslemTuru->setEditText(QString());
    }

    void cardFiltersNarrowTheTotals()
    {
        // A card with payments only: nothing spent, nothing owed (never below 0).
        s->comboBanka->setEditText("İş");
        QCOMPARE(listed(), QStringList{"9999/400/A"});
        QCOMPARE(totals(), (QStringList{"0", "400", "0"}));
        s->comboBanka->setEditText(QString());
        type(s->edSoyadi, "Öz");
        QCOMPARE(totals(), (QStringList{"750", "0", "750"}));
        // A quote is only text: nothing matches, and nothing fails.
        type(s->edSoyadi, "x' OR '1'='1");
        QCOMPARE(listed(), QStringList{});
        QCOMPARE(totals(), (QStringList{"0", "0", "0"}));
        QCOMPARE(msgs.count(), 0);
        s->edSoyadi->clear();
        QCOMPARE(listed().size(), 5);
    }

    void dates()
    {
        // "Bitiş" waits for the next search.
        s->edBitis->setDate(today.addDays(-6));
        QCOMPARE(listed().size(), 5);
        s->btnAra->click();
        QCOMPARE(listed(), (QStringList{"5555/50/B", "1111/1000/B"}));
        // Clearing "Başlangıç" lists every movement up to the end date.
        s->edBitis->setValue(today);
        QTest::keyClick(s->edBaslangic, Qt::Key_Delete);
        QVERIFY(s->edBaslangic->isEmpty());
        QCOMPARE(listed(), (QStringList{"1111/500/B", "5555/700/B", "5555/50/B", "1111/1000/B", "1111/300/A",
                                        "9999/400/A", "1111/200/A"}));
        s->edBaslangic->setDate(today.addDays(-40));
    }

    void cardsEnteredOnTheDefinitionsScreenAppearInTheQuery()
    {
        using N = screen::Navigator;
        auto t = std::make_unique<TfrmkartTanimlama>(*reg);
        t->show();
        t->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(t.get(), 2000));
        QCOMPARE(t->windowTitle(), QString("Kart Tanımları"));

        // The security number is masked, in the field and in the list.
        const int guv = t->viewKart->columnOfField("GuvNoGizli");
        QCOMPARE(t->viewKart->model()->index(0, guv).data().toString(), QString("***"));
        QCOMPARE(t->edGuvNo->echoMode(), QLineEdit::Password);

        t->navKart->button(N::Insert)->click();
        QVERIFY(!t->navHareket->isEnabled()); // movements wait until the card is saved
        type(t->comboBanka->lineEdit(), "Ziraat");
        type(t->edKartNo, "4444-5555 6666 77778"); // digits only, at most 16
        QCOMPARE(t->edKartNo->text(), QString("4444555566667777"));
        type(t->edAdi, "Şükrü");
        type(t->edSoyadi, "Güneş");
        t->tbKart->setValue("SKTarihi", QDate(2030, 6, 30));
        type(t->edGuvNo, "987");
        type(t->comboEkstreHaftasi->lineEdit(), "3. Hafta");
        type(t->edKartLimiti, "25000");
        // "Açıklama" is required: the save is refused and the row stays for correction.
        t->navKart->button(N::Post)->click();
        QCOMPARE(msgs.last(), QString("Field 'Aciklama' must have a value"));
        QCOMPARE(t->tbKart->state(), State::Insert);
        type(t->edAciklama, "Yakıt kartı");
        t->navKart->button(N::Post)->click();
        QCOMPARE(t->tbKart->state(), State::Browse);
        QCOMPARE(c().scalar("SELECT GuvNo FROM kredikartlari WHERE KartNo = '4444555566667777'").toInt(), 987);

        // A payment and a purchase for it.
        QVERIFY(t->navHareket->isEnabled());
        t->navHareket->button(N::Insert)->click();
        QCOMPARE(QApplication::focusWidget(), t->edTutar);
        QCOMPARE(t->edTarih->value(), today);
        type(t->edTutar, "1200");
        type(t->edHareketAciklama, "Akaryakıt");
        t->navHareket->button(N::Post)->click();
        t->navHareket->button(N::Insert)->click();
        t->comboIslemTuru->setCurrentIndex(1);
        emit t->comboIslemTuru->activated(1);
        type(t->edTutar, "1500");
        t->navHareket->button(N::Post)->click();
        QCOMPARE(c().scalar("SELECT COUNT(*) FROM kredikarthareket WHERE KartNo = '4444555566667777'").toInt(), 2);

        // A card with movements can neither be deleted nor change its number.
        msgs.answerYes();
        t->navKart->button(N::Delete)->click();
        QCOMPARE(msgs.last(), QString("Bu karta ait hareketler var; önce hareketlerini siliniz."));
        type(t->edKartNo, "4444555566667778");
        t->navKart->button(N::Post)->click();
        QCOMPARE(msgs.last(), QString("Hareketi olan kartın numarası değiştirilemez."));
        // Closing with the change pending asks; Yes drops it.
        msgs.answerYes();
        t->close();
        QCOMPARE(msgs.lastShown().title, QString("Çıkış Onayı"));
        QVERIFY(!t->isVisible());
        QCOMPARE(c().scalar("SELECT COUNT(*) FROM kredikartlari WHERE KartNo = '4444555566667777'").toInt(), 1);

        // The query lists them and counts them: spent 1200, paid 1500, nothing owed.
        s->comboBanka->setEditText("Ziraat");
        QCOMPARE(listed(), (QStringList{"4444/1200/B", "4444/1500/A"}));
        QCOMPARE(totals(), (QStringList{"1200", "1500", "0"}));
        s->comboBanka->setEditText(QString());
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestKartSorgulama)
#include "tst_kartsorgulama.moc"
