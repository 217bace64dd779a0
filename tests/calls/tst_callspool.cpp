// The spool file on its own: a logged call's line is followed by a "logged" line (not rewritten),
// the file goes once nothing in it waits, lines that cannot be read stay, and a spool whose
// "logged" lines pile up is rewritten with only what waits.
#include "calls/callspool.h"

#include <QtTest>

using namespace calls;

class TestCallSpool : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    int m_serial = 0;

    SpooledCall call()
    {
        CallerIdCall c;
        c.number = QStringLiteral("4621234567");
        c.status = NumberStatus::Present;
        c.receivedAt = QDateTime(QDate(2026, 12, 1), QTime(9, 0, 0)).addSecs(++m_serial);
        return SpooledCall::arrived(c);
    }

    static QStringList ids(const QList<SpooledCall>& calls)
    {
        QStringList out;
        for (const SpooledCall& c : calls)
            out << c.id;
        return out;
    }

    static int lines(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('\n')) : 0;
    }

private slots:
    void loggedLinesAndTheFileGoing()
    {
        const QString path = m_dir.filePath(QStringLiteral("a.spool"));
        CallSpool spool(path);
        const SpooledCall a = call(), b = call(), c = call();
        QVERIFY(spool.append(a) && spool.append(b) && spool.append(c));

        QVERIFY(spool.remove(b.id));
        QCOMPARE(ids(spool.entries()), (QStringList{a.id, c.id}));
        QCOMPARE(lines(path), 4); // the three calls and b's "logged" line
        QVERIFY(spool.remove(b.id)); // again: nothing more to do
        QCOMPARE(lines(path), 4);
        // A later program reading the same file sees the same.
        QCOMPARE(ids(CallSpool(path).entries()), (QStringList{a.id, c.id}));

        QVERIFY(spool.remove(a.id));
        QVERIFY(spool.remove(c.id));
        QVERIFY(!QFile::exists(path));
        QVERIFY(spool.remove(c.id)); // no file: nothing waits
        QCOMPARE(spool.count(), 0);
    }

    // The end of the file cut by a stop (a call's line or a "logged" line) is one unreadable line,
    // kept; the calls before it still wait, and the next line written is a line of its own.
    void cutLinesStay()
    {
        const QString path = m_dir.filePath(QStringLiteral("cut.spool"));
        CallSpool spool(path);
        const SpooledCall a = call(), b = call();
        QVERIFY(spool.append(a));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::Append));
            f.write("{\"logged\":\"");
        }
        QVERIFY(spool.append(b));
        int unreadable = 0;
        QCOMPARE(ids(spool.entries(&unreadable)), (QStringList{a.id, b.id}));
        QCOMPARE(unreadable, 1);

        QVERIFY(spool.remove(a.id));
        QVERIFY(spool.remove(b.id));
        QVERIFY(QFile::exists(path)); // for someone to look at
        QCOMPARE(spool.entries(&unreadable).size(), 0);
        QCOMPARE(unreadable, 1);
    }

    // A call that waits long while many others come and go: the file is rewritten now and then
    // with what waits, and the waiting call is never lost.
    void rewrittenWhenLoggedLinesPileUp()
    {
        const QString path = m_dir.filePath(QStringLiteral("long.spool"));
        CallSpool spool(path);
        const SpooledCall waiting = call();
        QVERIFY(spool.append(waiting));
        int most = 0;
        for (int i = 0; i < 150; ++i) {
            const SpooledCall passing = call();
            QVERIFY(spool.append(passing));
            QVERIFY(spool.remove(passing.id));
            most = std::max(most, lines(path));
        }
        QVERIFY2(most <= 100, qPrintable(QString::number(most)));
        QCOMPARE(ids(spool.entries()), QStringList{waiting.id});
        QCOMPARE(spool.entries().first().receivedAt, waiting.receivedAt);
    }
};

QTEST_GUILESS_MAIN(TestCallSpool)
#include "tst_callspool.moc"
