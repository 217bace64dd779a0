// The caller number editor on a real window: it opens caller and abone when shown, the quick
// search by the beginning of a number (a leading 0 typed as the caller would dial it) and by
// subscriber number, a subscriber number that is no number, and a subscriber chosen from the
// drop-down stored in the row.
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "calls/callerID.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "screentest.h"
#include "testdb.h"

#include <QComboBox>
#include <QLineEdit>

// One caller-number screen serves every slot; init empties both quick-search fields, so each slot
// starts from the unfiltered list.
class TestCallerIdScreen : public QObject {
    Q_OBJECT

    screen::ScriptedMessages msgs;
    std::unique_ptr<screen::Registry> reg;
    std::unique_ptr<TfrmCallerID> s;
    qlonglong m_ali = 0, m_zeynep = 0;

    db::Connection& c() { return testsupport::database(); }

    // The abone row carries the names twice, in ad/soyad and in abonead/abonesoyad, with telefon
    // fixed at 1; returns the ID from LAST_INSERT_ID, the number caller rows store in aboneno.
    qlonglong addAbone(const QString& ad, const QString& soyad)
    {
        c().exec(QStringLiteral("INSERT INTO abone (ad, soyad, telefon, abonead, abonesoyad) VALUES (?, ?, 1, ?, ?)"),
                 {ad, soyad, ad, soyad});
        return c().scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toLongLong();
    }

    QStringList numbers()
    {
        QStringList out;
        db::DataSet* d = s->tbCallerID;
        // fetchAll first, so the list covers every row and not only those read so far.
        d->fetchAll();
        for (int r = 0; r < d->rowCount(); ++r)
            out << d->valueAt(r, QStringLiteral("callerID")).toString();
        return out;
    }

private slots:
    void initTestCase()
    {
        reg = std::make_unique<screen::Registry>(msgs);
        static_cast<screen::Application*>(qApp)->setErrorHandler(&reg->errors());
        testsupport::clearTables({QStringLiteral("abone"), QStringLiteral("caller")});
        m_ali = addAbone(QStringLiteral("Ali"), QStringLiteral("Çelik"));
        m_zeynep = addAbone(QStringLiteral("Zeynep"), QStringLiteral("Güneş"));
        // Three caller numbers: two belong to the first subscriber and one to the second.
        const QString ins = QStringLiteral("INSERT INTO caller (aboneno, callerID, aciklama) VALUES (?, ?, ?)");
        c().exec(ins, {m_ali, 4621234567LL, QStringLiteral("ev")});
        c().exec(ins, {m_ali, 5321112233LL, QStringLiteral("cep")});
        c().exec(ins, {m_zeynep, 4627654321LL, QStringLiteral("iş")});

        s = std::make_unique<TfrmCallerID>(*reg);
        // Checked before show, since the tables open only when the window is shown.
        QVERIFY(!s->tbCallerID->isOpen()); // nothing is read while hidden
        s->show();
        s->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.get(), 2000));
    }

    void init()
    {
        msgs.clear();
        s->edAraCallerID->clear();
        s->edAraAboneNo->clear();
    }

    void opensBothTablesWhenShown()
    {
        QCOMPARE(s->windowTitle(), QStringLiteral("Abone - Çağrı Numarası Eşleştirme"));
        QVERIFY(s->tbCallerID->isOpen());
        QVERIFY(s->tbAbone->isOpen());
        QCOMPARE(numbers(), (QStringList{"4621234567", "5321112233", "4627654321"}));
        // The drop-down shows the current row's subscriber.
        s->tbCallerID->first();
        // The drop-down shows the subscriber number of the current row, not a name.
        QCOMPARE(s->comboAbone->currentText(), QString::number(m_ali));
    }

    void quickSearches_data()
    {
        QTest::addColumn<QString>("callerId");
        QTest::addColumn<QString>("aboneNo");
        QTest::addColumn<QStringList>("expected");
        // "0462765" must match only 4627654321: the dialled leading zero is dropped and the rest
        // matched as the beginning of the stored number.
        QTest::newRow("beginning of a number") << "462" << "" << QStringList{"4621234567", "4627654321"};
        QTest::newRow("leading zero as dialled") << "0462765" << "" << QStringList{"4627654321"};
        QTest::newRow("subscriber") << "" << "ALI" << QStringList{"4621234567", "5321112233"};
        QTest::newRow("both") << "462" << "ZEYNEP" << QStringList{"4627654321"};
        QTest::newRow("no match") << "999" << "" << QStringList{};
    }

    void quickSearches()
    {
        QFETCH(QString, callerId);
        QFETCH(QString, aboneNo);
        QFETCH(QStringList, expected);
        // The words ALI and ZEYNEP in the table become the subscriber numbers read in
        // initTestCase, as the IDs are known only after insert.
        aboneNo.replace(QStringLiteral("ALI"), QString::number(m_ali)).replace(QStringLiteral("ZEYNEP"), QString::number(m_zeynep));
        // keyClicks types one character at a time, so the search runs as each character arrives.
        QTest::keyClicks(s->edAraCallerID, callerId);
        QTest::keyClicks(s->edAraAboneNo, aboneNo);
        QCOMPARE(numbers(), expected);
        QCOMPARE(msgs.count(), 0);
    }

    void subscriberNumberThatIsNoNumber()
    {
        // The message comes after the single letter typed, and the list is empty rather than
        // unfiltered.
        QTest::keyClicks(s->edAraAboneNo, QStringLiteral("x"));
        QCOMPARE(msgs.last(), QStringLiteral("Abone No bir sayı olmalıdır."));
        QCOMPARE(numbers(), QStringList{});
    }

    void choosingASubscriberStoresItInTheRow()
    {
        // locate makes the matching row current, and the drop-down follows it to that row's
        // subscriber.
        QVERIFY(s->tbCallerID->locate(QStringLiteral("callerID"), 4627654321LL));
        const int zeynepRow = s->comboAbone->currentIndex();
        QCOMPARE(s->comboAbone->currentText(), QString::number(m_zeynep));
        // There are only two subscribers, so the other index is 1 when the current one is 0, and 0
        // otherwise.
        const int aliRow = zeynepRow == 0 ? 1 : 0;
        s->aboneSec(aliRow);
        // Choosing from the drop-down only edits the row; post is what writes aboneno to the
        // caller table.
        QCOMPARE(s->tbCallerID->state(), db::DataSet::State::Edit);
        s->tbCallerID->post();
        QCOMPARE(c().scalar(QStringLiteral("SELECT aboneno FROM caller WHERE callerID = 4627654321")).toLongLong(), m_ali);
        QCOMPARE(s->comboAbone->currentText(), QString::number(m_ali));
    }
};

TERAVEL_SCREEN_TEST_MAIN(TestCallerIdScreen)
#include "tst_callerid_screen.moc"
