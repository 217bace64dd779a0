// The cash box definitions and the cash movement screen on real windows and a real database:
// boxes and groups kept through their navigators, a group defined there offered on the
// movement screen, and the movement form's new row, keys and questions.
#include "cash/kasaTanimlama.h"
#include "cash/kasahareketSorgulama.h"
#include "cash/kasahareketleri.h"
#include "db/dataset.h"
#include "screen/dateedit.h"
#include "screen/navigator.h"
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "screentest.h"
#include "testdb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

using namespace cash;
using State = db::DataSet::State;

class TestKasaHareketleri : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    std::unique_ptr<screen::Registry> reg;

    static db::Connection& c() { return testsupport::database(); }

    template <class T> std::unique_ptr<T> shown()
    {
        auto s = std::make_unique<T>(*reg);
        s->show();
        s->activateWindow();
        if (!QTest::qWaitForWindowActive(s.get(), 2000))
            qWarning("window not active");
        return s;
    }
    // Types over the field's text as the user does (Turkish letters included).
    static void type(QWidget* w, const QString& text)
    {
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    static int count(const char* where = "1=1")
    {
        return c().scalar(QStringLiteral("SELECT COUNT(*) FROM kasahareketleri WHERE %1").arg(QLatin1String(where))).toInt();
    }

private slots:
    void initTestCase()
    {
        reg = std::make_unique<screen::Registry>(msgs);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
    }

    void init()
    {
        msgs.clear();
        testsupport::clearTables({"kasa", "kasagruplari", "kasahareketleri"});
    }

    void definitionsKeepBoxesAndGroups()
    {
        auto s = shown<TfrmkasaTanimlama>();
        QCOMPARE(s->windowTitle(), QString("Kasa Tanımları"));
        using N = screen::Navigator;
        QVERIFY(s->navKasa->button(N::First)->isHidden() && s->navKasa->button(N::Last)->isHidden());
        QCOMPARE(s->navKasa->button(N::Edit)->toolTip(), QString("Kaydı  Düzenle"));
        QCOMPARE(s->navGrup->button(N::Post)->toolTip(), QString("Değişiklikleri Onayla"));

        s->navKasa->button(N::Insert)->click();
        QCOMPARE(QApplication::focusWidget(), s->edKasaAdi);
        type(s->edKasaAdi, "Merkez Kasa");
        s->navKasa->button(N::Post)->click();
        QCOMPARE(c().scalar("SELECT kasaadi FROM kasa").toString(), QString("Merkez Kasa"));

        // A group without a name is refused before the database; the row stays pending.
        s->navGrup->button(N::Insert)->click();
        s->navGrup->button(N::Post)->click();
        QCOMPARE(msgs.last(), QString("Field 'grupAdi' must have a value"));
        QCOMPARE(s->tbKasaGruplari->state(), State::Insert);
        type(s->edGrupAdi, "Yakıt Gideri");
        s->navGrup->button(N::Post)->click();
        QCOMPARE(c().scalar("SELECT grupAdi FROM kasagruplari").toString(), QString("Yakıt Gideri"));

        // The movement screen offers it the next time it opens.
        auto h = shown<Tfrmkasahareketleri>();
        QVERIFY(h->comboMasrafGrubu->findText("Yakıt Gideri") >= 0);
    }

    void newRowUntouchedKeepsItsDefaults()
    {
        auto s = shown<Tfrmkasahareketleri>();
        QCOMPARE(s->toolTip(), QString("F2 Yeni Masraf  F3 Masraf Onaylama F7 Sayfa Kapama F8 Arama"));
        // An empty table: empty fields; typing starts a new row with the defaults.
        QVERIFY(s->edGider->text().isEmpty() && s->edIslemTarihi->isEmpty());
        type(s->edAciklama, "Çay ocağı");
        QCOMPARE(s->tbKasaHareket->state(), State::Insert);
        QCOMPARE(s->tbKasaHareket->value("kasaKodu").toInt(), 1);
        s->tbKasaHareket->cancel();

        // F2: defaults, the cursor in "Gider"; F3 saves without asking.
        QTest::keyClick(s.get(), Qt::Key_F2);
        QCOMPARE(QApplication::focusWidget(), s->edGider);
        QCOMPARE(s->edIslemTarihi->value(), QDate::currentDate());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
        QCOMPARE(msgs.count(), 0);
        QCOMPARE(count(), 1);
        QSqlQuery q = c().exec("SELECT islemtarihi, edGelir, edGider, kasaKodu, masrafgrubu FROM kasahareketleri");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDateTime(), QDate::currentDate().startOfDay());
        QCOMPARE(q.value(1).toDouble(), 0.0);
        QCOMPARE(q.value(2).toDouble(), 0.0);
        QCOMPARE(q.value(3).toInt(), 1);
        QVERIFY(q.value(4).isNull());
    }

    void keysAndQuestions()
    {
        c().exec("INSERT INTO kasagruplari (grupAdi) VALUES ('Kira')");
        auto s = shown<Tfrmkasahareketleri>();

        // F2 while a typed expense is pending saves it first, then starts the next one.
        s->btnYeni->click();
        type(s->edGider, "125,5");
        QTest::keyClick(s->edGider, Qt::Key_F2);
        QCOMPARE(count("edGider = 125.5"), 1);
        QCOMPARE(s->tbKasaHareket->state(), State::Insert);
        QCOMPARE(QApplication::focusWidget(), s->edGider);

        // Enter walks group → date → income → expense → description.
        s->comboMasrafGrubu->setFocus();
        for (QWidget* next : std::initializer_list<QWidget*>{s->edIslemTarihi, s->edGelir, s->edGider, s->edAciklama}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(next->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == next);
        }

        // Both amounts are kept as typed; the save asks first.
        type(s->edGelir, "40");
        type(s->edGider, "15");
        msgs.answerYes();
        s->btnKaydet->click();
        QCOMPARE(msgs.lastShown().title, QString("Kayıt Onayı"));
        QCOMPARE(msgs.last(), QString("Kayıt İşlemini Onaylıyor musunuz?"));
        QCOMPARE(count("edGelir = 40 AND edGider = 15"), 1);

        // No on the save question drops the change.
        type(s->edAciklama, "vazgeçildi");
        msgs.answerNo();
        s->btnKaydet->click();
        QCOMPARE(s->tbKasaHareket->state(), State::Browse);
        QCOMPARE(count("aciklama = 'vazgeçildi'"), 0);

        // No on the delete question keeps the row; Yes deletes it.
        msgs.answerNo();
        s->btnSil->click();
        QCOMPARE(msgs.last(), QString("Şu anki kaydı silmek istediğinizden emin misiniz?"));
        QCOMPARE(msgs.lastShown().title, QString("Silme Onayı"));
        QCOMPARE(msgs.lastShown().buttons, screen::Buttons::YesNoDefaultNo); // a stray Enter deletes nothing
        QCOMPARE(count(), 2);
        msgs.answerYes();
        s->btnSil->click();
        QCOMPARE(count(), 1);

        // A cleared date is refused before the database; the row stays pending for correction.
        s->btnYeni->click();
        s->tbKasaHareket->setValue("islemtarihi", QVariant());
        QTest::keyClick(s.get(), Qt::Key_F3);
        QCOMPARE(msgs.last(), QString("Field 'islemtarihi' must have a value"));
        QCOMPARE(s->tbKasaHareket->state(), State::Insert);
        s->tbKasaHareket->cancel();

        // F8 opens the movement query; F7 closes the screen.
        QTest::keyClick(s.get(), Qt::Key_F8);
        auto* query = reg->current<TfrmkasagirisCikisIslemleri>();
        QVERIFY(query && query->isVisible());
        query->close();
        QTest::keyClick(s.get(), Qt::Key_F7);
        QVERIFY(!s->isVisible());
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestKasaHareketleri)
#include "tst_kasahareketleri.moc"
