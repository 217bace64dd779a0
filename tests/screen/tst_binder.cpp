// Data-bound editors against a real table: each shows the current row and follows scrolling,
// and writes what the user does into the data set (text at once, numbers when the field is
// left, lists and boxes their codes, an empty date as NULL, a telephone as its digits); a
// letter in a number field is a conversion error shown by the handler while the row stays
// pending; the navigator moves, saves and asks before deleting.
#include "screen/binder.h"
#include "screen/dateedit.h"
#include "screen/errorhandler.h"
#include "screen/navigator.h"
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "db/dataset.h"
#include "db/errors.h"
#include "screentest.h"
#include "testdb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

// One editor of each kind the binder handles. The layout takes them all over, so they are
// destroyed with the form.
class Form : public QWidget {
public:
    QLineEdit* edAd = new QLineEdit;
    QLineEdit* edYas = new QLineEdit;
    QLineEdit* edTel = new QLineEdit;
    QLineEdit* edVergi = new QLineEdit;
    screen::DateEdit* edTarih = new screen::DateEdit;
    QComboBox* comboIl = new QComboBox;
    QComboBox* comboTur = new QComboBox;
    QCheckBox* cbAktif = new QCheckBox("Aktif");
    QRadioButton* rbNakit = new QRadioButton("Nakit");
    QRadioButton* rbKart = new QRadioButton("Kart");
    QLabel* lbAd = new QLabel;
    Form()
    {
        auto* l = new QVBoxLayout(this);
        // The widgets have different types, so the list is spelled out as QWidget pointers.
        for (QWidget* w : std::initializer_list<QWidget*>{edAd, edYas, edTel, edVergi, edTarih, comboIl, comboTur, cbAktif,
                                                          rbNakit, rbKart, lbAd})
            l->addWidget(w);
    }
};

// The registry's error handler shows errors through msgs, which records each message and gives
// scripted answers to questions.
class TestBinder : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    std::unique_ptr<screen::Registry> reg;
    db::Connection& c() { return testsupport::database(); }

    // A single key event carrying the text, with Key_unknown, delivers a letter such as "Ş" that
    // has no key code of its own. Focus comes first, as it would for a user.
    static void type(QWidget* w, const QString& text)
    {
        w->setFocus();
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, text, Qt::NoModifier);
    }

private slots:
    void initTestCase()
    {
        // Lookup table for the city list: plaka is the code that is stored, ad the text that is
        // shown.
        c().exec("CREATE TABLE bn_il (plaka INT PRIMARY KEY, ad VARCHAR(30)) ENGINE=InnoDB");
        c().exec("INSERT INTO bn_il VALUES (34, 'İstanbul'), (6, 'Ankara'), (35, 'İzmir')");
        // ad NOT NULL is what makes the navigator's save of an empty new row fail. tel and vergi
        // are BIGINT because ten- or eleven-digit numbers such as 5321112233 exceed INT's
        // 2147483647.
        c().exec("CREATE TABLE bn_kisi (id INT AUTO_INCREMENT PRIMARY KEY, ad VARCHAR(40) NOT NULL, yas INT, tel BIGINT,"
                 " vergi BIGINT, tarih DATETIME, il INT, tur INT, aktif INT, odeme VARCHAR(1)) ENGINE=InnoDB");
        reg = std::make_unique<screen::Registry>(msgs);
        // Installed as the application's error handler, so errors raised while handling widget
        // events reach the registry and show up in msgs.
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
    }

    // Removed so the application does not keep a handler that belongs to this test's registry.
    void cleanupTestCase() { static_cast<screen::Application*>(qApp)->setErrorHandler(nullptr); }

    void init()
    {
        msgs.clear();
        testsupport::clearTables({"bn_kisi"});
        // The first row fills every field and the second leaves most of them NULL, so each editor
        // is seen both with a value and empty.
        c().exec("INSERT INTO bn_kisi (ad, yas, tel, tarih, il, tur, aktif, odeme) VALUES "
                 "('Şule', 30, 2121234567, '2026-01-15', 34, 1, 1, 'K'), ('Ömer', NULL, NULL, NULL, 6, 0, 0, 'N')");
    }

    void editorsShowTheCurrentRow()
    {
        Form f;
        db::DataSet ds;
        ds.setTable("bn_kisi");
        screen::Binder b(nullptr, &reg->errors());
        b.bind(f.edAd, &ds, "ad");
        b.bind(f.edYas, &ds, "yas");
        b.bindPhone(f.edTel, &ds, "tel");
        b.bind(f.edTarih, &ds, "tarih");
        // The first column of the query is the stored code and the second the text shown; cities
        // are listed by name.
        b.bindQuery(f.comboIl, &ds, "il", "SELECT plaka, ad FROM bn_il ORDER BY ad");
        // Text paired with its stored code, so tur = 1 shows "Alacak".
        b.bindItems(f.comboTur, &ds, "tur", {{"Borç", 0}, {"Alacak", 1}});
        b.bind(f.cbAktif, &ds, "aktif");
        // The buttons take the codes in order, so 'K' checks rbKart.
        b.bindCodes({f.rbNakit, f.rbKart}, &ds, "odeme", {"N", "K"});
        b.bind(f.lbAd, &ds, "ad");
        QCOMPARE(f.comboIl->count(), 0); // nothing read before the data set opens
        ds.open();
        QCOMPARE(f.comboIl->count(), 3);
        QCOMPARE(f.edAd->text(), QString("Şule"));
        QCOMPARE(f.lbAd->text(), QString("Şule"));
        QCOMPARE(f.edYas->text(), QString("30"));
        // The stored 2121234567 is shown as its first three digits, a space, then the remaining
        // seven.
        QCOMPARE(f.edTel->text(), QString("212 1234567"));
        QCOMPARE(f.edTarih->value(), QDate(2026, 1, 15));
        QCOMPARE(f.comboIl->currentText(), QString("İstanbul"));
        QCOMPARE(f.comboTur->currentText(), QString("Alacak"));
        QVERIFY(f.cbAktif->isChecked());
        QVERIFY(f.rbKart->isChecked() && !f.rbNakit->isChecked());

        // Moving the data set refreshes every bound editor: a NULL number shows as empty text and
        // a NULL date as an empty date.
        ds.next();
        QCOMPARE(f.edAd->text(), QString("Ömer"));
        QCOMPARE(f.edYas->text(), QString());
        QVERIFY(f.edTarih->isEmpty());
        QCOMPARE(f.comboIl->currentText(), QString("Ankara"));
        QCOMPARE(f.comboTur->currentText(), QString("Borç"));
        QVERIFY(!f.cbAktif->isChecked());
        QVERIFY(f.rbNakit->isChecked());
        ds.close();
        QCOMPARE(f.edAd->text(), QString());
        c().exec("INSERT INTO bn_il VALUES (1, 'Adana')");
        // Adana is added before reopening so the count rises from 3 to 4. It is deleted again
        // afterwards.
        ds.open(); // a list is read again each time its data set opens
        QCOMPARE(f.comboIl->count(), 4);
        c().exec("DELETE FROM bn_il WHERE plaka = 1");
    }

    void userEditsAreWritten()
    {
        Form f;
        // The form is shown and made active because editors write their values when focus leaves
        // them.
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        db::DataSet ds;
        ds.setTable("bn_kisi");
        screen::Binder b(nullptr, &reg->errors());
        b.bind(f.edAd, &ds, "ad");
        b.bind(f.edYas, &ds, "yas");
        b.bindPhone(f.edTel, &ds, "tel");
        // Set before binding: only digits are accepted, 11 at most.
        screen::Binder::digitsOnly(f.edVergi, 11);
        b.bind(f.edVergi, &ds, "vergi");
        b.bind(f.edTarih, &ds, "tarih");
        b.bindQuery(f.comboIl, &ds, "il", "SELECT plaka, ad FROM bn_il ORDER BY ad");
        b.bind(f.cbAktif, &ds, "aktif");
        b.bindCodes({f.rbNakit, f.rbKart}, &ds, "odeme", {"N", "K"});
        ds.open();

        // Typing into a text field puts the row into editing and writes at once.
        f.edAd->selectAll();
        type(f.edAd, "Ş");
        QCOMPARE(ds.state(), db::DataSet::State::Edit);
        QCOMPARE(ds.value("ad").toString(), QString("Ş"));
        // A number field is written when left; letters are refused by the handler.
        f.edYas->setFocus();
        f.edYas->selectAll();
        // "4x" is converted when focus moves to edAd. The conversion fails with one message naming
        // the text, and the text stays in the editor.
        QTest::keyClicks(f.edYas, "4x");
        f.edAd->setFocus();
        QCOMPARE(msgs.count(), 1);
        QVERIFY(msgs.last().contains("4x"));
        QCOMPARE(f.edYas->text(), QString("4x")); // kept for correction
        bool refused = false;
        try {
            ds.post(); // the unconverted text stops the save: the row stays pending
        } catch (const db::ConversionError&) {
            refused = true;
        }
        QVERIFY(refused);
        QCOMPARE(ds.state(), db::DataSet::State::Edit);
        f.edYas->setFocus();
        f.edYas->selectAll();
        QTest::keyClicks(f.edYas, "41");
        // Saved without leaving the field: what was typed goes in first.
        f.edTel->setFocus();
        f.edTel->selectAll();
        QTest::keyClicks(f.edTel, "5321112233");
        // The 'a' is dropped and input stops after 11 digits, leaving 12345678901.
        QTest::keyClicks(f.edVergi, "12a34567890123");
        QCOMPARE(f.edVergi->text(), QString("12345678901")); // digits only, at most 11
        f.edTarih->setFocus();
        // An emptied date is stored as NULL.
        QTest::keyClick(f.edTarih, Qt::Key_Delete); // emptied
        f.comboIl->setFocus();
        f.comboIl->setCurrentIndex(f.comboIl->findText("İzmir"));
        // setCurrentIndex does not emit activated, which Qt sends only on user choices, so the
        // signal is raised by hand to act as the user. İzmir's code 35 is then stored.
        emit f.comboIl->activated(f.comboIl->currentIndex());
        // The first row was active (1), so one click stores 0.
        f.cbAktif->click();
        f.rbNakit->click();
        ds.post();
        // Still only the message from "4x": the save raised none.
        QCOMPARE(msgs.count(), 1);
        // The lambda returns the query already on its first row, so it can be held as const.
        const QSqlQuery q = [&] {
            QSqlQuery q = c().exec("SELECT ad, yas, tel, vergi, tarih, il, aktif, odeme FROM bn_kisi ORDER BY id LIMIT 1");
            q.next();
            return q;
        }();
        QCOMPARE(q.value(0).toString(), QString("Ş"));
        QCOMPARE(q.value(1).toInt(), 41);
        QCOMPARE(q.value(2).toLongLong(), 5321112233LL);
        QCOMPARE(q.value(3).toLongLong(), 12345678901LL);
        QVERIFY(q.value(4).isNull());
        QCOMPARE(q.value(5).toInt(), 35);
        QCOMPARE(q.value(6).toInt(), 0);
        QCOMPARE(q.value(7).toString(), QString("N"));
    }

    void telephoneTypedTheUsualWays_data()
    {
        QTest::addColumn<QString>("typed");
        // A null LongLong means the field was emptied and is stored as NULL.
        QTest::addColumn<QVariant>("stored"); // an invalid value: refused, the old number kept
        // Leading 0, +90 and spaces are all dropped, leaving the ten digits 5321112233.
        QTest::newRow("leading 0") << "05321112233" << QVariant(5321112233LL);
        QTest::newRow("leading 0, spaced") << "0532 111 22 33" << QVariant(5321112233LL);
        QTest::newRow("country code") << "+90 532 111 22 33" << QVariant(5321112233LL);
        QTest::newRow("ten digits") << "532 1112233" << QVariant(5321112233LL);
        QTest::newRow("emptied") << "" << QVariant(QMetaType(QMetaType::LongLong));
        // Without its 0 this has nine digits, and the next case has eleven with no 0 to drop, so
        // both are refused.
        QTest::newRow("one digit short") << "0532111223" << QVariant();
        QTest::newRow("one digit too many") << "53211122334" << QVariant();
        QTest::newRow("too short") << "123" << QVariant();
    }
    void telephoneTypedTheUsualWays()
    {
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        Form f;
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        db::DataSet ds;
        ds.setTable("bn_kisi");
        screen::Binder b(nullptr, &reg->errors());
        b.bindPhone(f.edTel, &ds, "tel");
        ds.open();
        f.edTel->setFocus();
        f.edTel->selectAll();
        // The row's number is cleared first so that only the typed text is in the field.
        QTest::keyClick(f.edTel, Qt::Key_Delete);
        QTest::keyClicks(f.edTel, typed);
        QCOMPARE(f.edTel->text(), typed); // nothing cut while typing
        // Leaving the field is what converts the typed text.
        f.edAd->setFocus();
        if (stored.isValid()) {
            ds.post();
            QCOMPARE(msgs.count(), 0);
            QCOMPARE(c().scalar("SELECT tel FROM bn_kisi WHERE ad = 'Şule'"), stored);
            return;
        }
        // Refused with a message naming the field, never shortened; the row stays pending.
        QCOMPARE(msgs.count(), 1);
        QVERIFY2(msgs.last().contains("'tel'"), qPrintable(msgs.last()));
        QCOMPARE(f.edTel->text(), typed);
        QVERIFY_THROWS_EXCEPTION(db::ConversionError, ds.post());
        QCOMPARE(ds.state(), db::DataSet::State::Edit);
        // Cancel drops the pending edit, and the table keeps the first row's original number.
        ds.cancel();
        QCOMPARE(c().scalar("SELECT tel FROM bn_kisi WHERE ad = 'Şule'").toLongLong(), 2121234567LL);
    }

    void navigator()
    {
        db::DataSet ds;
        ds.setTable("bn_kisi");
        ds.open();
        screen::Navigator nav(&ds, *reg);
        // On the first row there is no prior row, and with nothing pending there is nothing to
        // save.
        QVERIFY(!nav.button(screen::Navigator::Prior)->isEnabled());
        QVERIFY(!nav.button(screen::Navigator::Post)->isEnabled());
        nav.button(screen::Navigator::Next)->click();
        QCOMPARE(ds.currentRow(), 1);
        nav.button(screen::Navigator::Insert)->click();
        QVERIFY(nav.button(screen::Navigator::Post)->isEnabled());
        // ad is NOT NULL, so the save is reported and the new row stays pending.
        nav.button(screen::Navigator::Post)->click(); // a new row without its required name
        QCOMPARE(msgs.count(), 1);
        QCOMPARE(ds.state(), db::DataSet::State::Insert);
        nav.button(screen::Navigator::Cancel)->click();
        // The scripted No answers the next question, the one asked by Delete.
        msgs.answerNo();
        nav.button(screen::Navigator::Delete)->click();
        QCOMPARE(msgs.last(), QString("Kayıt silinsin mi?"));
        QCOMPARE(c().scalar("SELECT COUNT(*) FROM bn_kisi").toInt(), 2);
        // Yes deletes the current row; the table goes from 2 rows to 1.
        msgs.answerYes();
        nav.button(screen::Navigator::Delete)->click();
        QCOMPARE(c().scalar("SELECT COUNT(*) FROM bn_kisi").toInt(), 1);
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestBinder)
#include "tst_binder.moc"
