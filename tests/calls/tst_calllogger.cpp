// The call logger against the real database: calls handed in by the real program's
// "teravel --call" are matched to customers (mobile only, none, a leading 0, +90, 90 before ten
// digits) and logged once however many screens listen; calls the database cannot take wait in
// the spool and are logged with their own time when it is back, also by a program started
// again, never twice and never merged; calls in a quick row are each logged once, in order; a
// second program of the desk leaves the first listening.
#include "calls/callerid/localcallsource.h"
#include "calls/calllogger.h"
#include "calls/callspool.h"
#include "db/connection.h"
#include "testdb.h"

#include <QtTest>

using namespace calls;

class TestCallLogger : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    qint64 m_telefon = 0, m_gsmOnly = 0, m_byTelefon2 = 0, m_byTelefonFirst = 0;

    db::Connection& c() { return testsupport::database(); }

    qint64 addCustomer(const QString& column, qint64 number)
    {
        c().exec(QStringLiteral("INSERT INTO cari (abonead, %1, Alacak, Borc) VALUES ('Test', ?, 0, 0)").arg(column),
                 {number});
        return c().scalar(QStringLiteral("SELECT LAST_INSERT_ID()")).toLongLong();
    }

    int callCount() { return c().scalar(QStringLiteral("SELECT COUNT(*) FROM calling")).toInt(); }

    // Runs the real program with the arguments; returns its exit code and sets *output to what
    // it printed. The event loop keeps running meanwhile, so a logger in this process answers.
    int runProgram(const QStringList& args, QString* output = nullptr,
                   const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(TERAVEL_BINARY), args);
        if (!p.waitForStarted(5000))
            return -1;
        QElapsedTimer t;
        t.start();
        while (p.state() != QProcess::NotRunning && t.elapsed() < 20000)
            QTest::qWait(10);
        if (output)
            *output = QString::fromUtf8(p.readAll());
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    CallerIdCall callAt(const QString& number, const QDateTime& at)
    {
        CallerIdCall call;
        call.status = readNumberField(number.toUtf8(), &call.number);
        call.receivedAt = at;
        return call;
    }

    // Ends the logger's own connection on the server (every connection to the test database
    // but the test's own).
    void killOtherConnections()
    {
        QSqlQuery q = c().exec(QStringLiteral("SELECT ID FROM information_schema.PROCESSLIST WHERE DB = DATABASE() "
                                              "AND ID <> CONNECTION_ID()"));
        QVariantList ids;
        while (q.next())
            ids << q.value(0);
        for (const QVariant& id : ids)
            c().exec(QStringLiteral("KILL CONNECTION ?"), {id});
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // A runtime folder of our own, so that the call socket is this test's and the program
        // started by the test finds it.
        qputenv("XDG_RUNTIME_DIR", m_dir.path().toUtf8());
        testsupport::isolateSettings();
        c();
        testsupport::clearTables({QStringLiteral("cari"), QStringLiteral("calling")});
        m_telefon = addCustomer(QStringLiteral("telefon"), 4621234567);
        addCustomer(QStringLiteral("telefon"), 4621234567); // a second customer with the same number
        m_gsmOnly = addCustomer(QStringLiteral("gsm"), 5321112233);
        m_byTelefon2 = addCustomer(QStringLiteral("telefon2"), 2125550101);
        // The same number as one customer's mobile and a later customer's telephone: the
        // telephone is looked at first.
        addCustomer(QStringLiteral("gsm"), 3122223344);
        m_byTelefonFirst = addCustomer(QStringLiteral("telefon"), 3122223344);
    }

    void callFromTheCommandLine_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<qint64>("aboneNo"); // -1..-4: the customers made in initTestCase
        QTest::addColumn<QVariant>("callerId");
        QTest::newRow("mobile only") << "05321112233" << qint64(-2) << QVariant(qint64(5321112233));
        QTest::newRow("leading 0") << "04621234567" << qint64(-1) << QVariant(qint64(4621234567));
        QTest::newRow("+90 with spaces") << "+90 462 123 45 67" << qint64(-1) << QVariant(qint64(4621234567));
        QTest::newRow("90 without the plus") << "905321112233" << qint64(-2) << QVariant(qint64(5321112233));
        QTest::newRow("second telephone") << "212-555-01-01" << qint64(-3) << QVariant(qint64(2125550101));
        QTest::newRow("telephone before mobile") << "3122223344" << qint64(-4) << QVariant(qint64(3122223344));
        QTest::newRow("no customer") << "08502223344" << qint64(0) << QVariant(qint64(8502223344));
        QTest::newRow("withheld") << "P" << qint64(0) << QVariant();
    }

    void callFromTheCommandLine()
    {
        QFETCH(QString, number);
        QFETCH(qint64, aboneNo);
        QFETCH(QVariant, callerId);
        const qint64 expected[] = {0, m_telefon, m_gsmOnly, m_byTelefon2, m_byTelefonFirst};
        if (aboneNo < 0)
            aboneNo = expected[-aboneNo];

        CallLogger logger(testsupport::settings(), m_dir.filePath(QStringLiteral("cmdline.spool")));
        logger.addSource([] { return new LocalCallSource(); });
        logger.start();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(localCallSocketPath()), 3000);
        // Two monitoring screens listening: the call is logged once and both hear of it.
        QList<int> first, second;
        connect(&logger, &CallLogger::callLogged, this, [&first](int id) { first << id; });
        connect(&logger, &CallLogger::callLogged, this, [&second](int id) { second << id; });
        QSignalSpy received(&logger, &CallLogger::callReceived);
        const int before = callCount();

        QString output;
        QCOMPARE(runProgram({QStringLiteral("--call"), number}, &output), 0);
        QTRY_COMPARE_WITH_TIMEOUT(first.size(), 1, 5000);
        QCOMPARE(callCount(), before + 1);
        // Each heard of the one row written, by its own id.
        const QList<int> written{c().scalar(QStringLiteral("SELECT MAX(ID) FROM calling")).toInt()};
        QCOMPARE(first, written);
        QCOMPARE(second, written);
        QCOMPARE(received.count(), 1);

        QSqlQuery q = c().exec(QStringLiteral("SELECT Tarih, Saat, Islem, Aciklama, CallerID, AboneNo FROM calling WHERE ID = ?"),
                               {first.first()});
        QVERIFY(q.next());
        const QDateTime at(q.value(0).toDate(), QTime::fromString(q.value(1).toString(), QStringLiteral("HH:mm:ss")));
        QVERIFY2(qAbs(at.secsTo(QDateTime::currentDateTime())) < 10, qPrintable(at.toString()));
        QCOMPARE(q.value(2).toString(), QStringLiteral("Beklemede"));
        QCOMPARE(q.value(3).toString(), aboneNo ? QString() : QStringLiteral("Tanımsız Abone"));
        QCOMPARE(q.value(4).isNull(), !callerId.isValid());
        if (callerId.isValid())
            QCOMPARE(q.value(4).toLongLong(), callerId.toLongLong());
        QCOMPARE(q.value(5).toLongLong(), aboneNo);
        QCOMPARE(logger.waitingCalls(), 0);
    }

    void commandLineErrors()
    {
        QString output;
        // No program listening.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        QTemporaryDir empty;
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), empty.path());
        QCOMPARE(runProgram({QStringLiteral("--call"), QStringLiteral("4621234567")}, &output, env), 1);
        QVERIFY2(output.contains(QStringLiteral("No running teravel program")), qPrintable(output));
        // Not a number.
        QCOMPARE(runProgram({QStringLiteral("--call"), QStringLiteral("12;DROP TABLE calling")}, &output), 2);
        QVERIFY2(output.contains(QStringLiteral("Not a telephone number")), qPrintable(output));
    }

    // A second program of the same desk (here a second logger with the same desk lock and
    // socket) does not listen, says why, and, once closed, leaves the first one hearing
    // "teravel --call". A second socket listener alone does not replace the first's socket.
    void secondProgramLeavesTheFirstListening()
    {
        const QString lock = m_dir.filePath(QStringLiteral("desk.lock"));
        {
            // The lock file of a program that ended without removing it holds nothing.
            QFile left(lock);
            QVERIFY(left.open(QIODevice::WriteOnly));
            left.write("999999\n");
        }
        CallLogger first(testsupport::settings(), m_dir.filePath(QStringLiteral("first.spool")));
        first.setDeskLock(lock);
        first.addSource([] { return new LocalCallSource(); });
        first.start();
        QVERIFY(!first.isStandby());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(localCallSocketPath()), 3000);
        {
            CallLogger second(testsupport::settings(), m_dir.filePath(QStringLiteral("second.spool")));
            second.setDeskLock(lock);
            second.addSource([] { return new LocalCallSource(); });
            second.start();
            QVERIFY(second.isStandby());
            QVERIFY2(second.status().lastError.contains(QStringLiteral("başka bir program dinliyor")),
                     qPrintable(second.status().lastError));
            QVERIFY2(second.status().lastError.contains(QString::number(QCoreApplication::applicationPid())),
                     qPrintable(second.status().lastError));
            QTest::qWait(200);
        }
        {
            LocalCallSource intruder;
            intruder.start();
            QVERIFY(!intruder.isConnected());
            QVERIFY(intruder.lastError().contains(QStringLiteral("Başka bir program")));
        }
        QSignalSpy logged(&first, &CallLogger::callLogged);
        QString output;
        QCOMPARE(runProgram({QStringLiteral("--call"), QStringLiteral("04621234567")}, &output), 0);
        QTRY_COMPARE_WITH_TIMEOUT(logged.count(), 1, 5000);
    }

    // The logger's own connection goes through a link to the server's socket: removing the
    // link and ending the connection on the server is the database going away; putting the
    // link back is the database coming back.
    void spoolWhileTheDatabaseIsAway()
    {
        const QString link = m_dir.filePath(QStringLiteral("db.sock"));
        db::ConnectionSettings settings = testsupport::settings();
        settings.socket = link;
        const QString spoolPath = m_dir.filePath(QStringLiteral("away.spool"));
        CallLogger logger(settings, spoolPath);
        logger.setRetryRange(200, 400);
        QList<int> logged;
        connect(&logger, &CallLogger::callLogged, this, [&logged](int id) { logged << id; });
        const int before = callCount();

        const QDateTime t1(QDate::currentDate(), QTime(9, 15, 7));
        const QDateTime t2(QDate::currentDate(), QTime(9, 16, 30));
        logger.receive(callAt(QStringLiteral("05321112233"), t1));
        logger.receive(callAt(QStringLiteral("P"), t2));
        QTRY_VERIFY_WITH_TIMEOUT(!logger.status().lastError.isEmpty(), 5000);
        QCOMPARE(logger.waitingCalls(), 2);
        QCOMPARE(CallSpool(spoolPath).count(), 2);
        QCOMPARE(callCount(), before);

        // Back: the timer logs both, with the times they came in.
        QVERIFY(QFile::link(testsupport::settings().socket, link));
        QTRY_COMPARE_WITH_TIMEOUT(logged.size(), 2, 5000);
        QCOMPARE(logger.waitingCalls(), 0);
        QCOMPARE(callCount(), before + 2);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(spoolPath), 2000); // the spool thread takes the lines off
        QSqlQuery q = c().exec(QStringLiteral("SELECT Tarih, Saat, CallerID, AboneNo, Aciklama FROM calling WHERE ID IN (?, ?) ORDER BY ID"),
                               {logged[0], logged[1]});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDate(), t1.date());
        QCOMPARE(q.value(1).toString(), QStringLiteral("09:15:07"));
        QCOMPARE(q.value(3).toLongLong(), m_gsmOnly);
        QVERIFY(q.next());
        QCOMPARE(q.value(1).toString(), QStringLiteral("09:16:30"));
        QVERIFY(q.value(2).isNull());
        QCOMPARE(q.value(4).toString(), QStringLiteral("Tanımsız Abone"));

        // Away again; the next call after it is back is logged after the waiting one.
        logger.setRetryRange(60000, 60000);
        QVERIFY(QFile::remove(link));
        killOtherConnections();
        logger.receive(callAt(QStringLiteral("04621234567"), t1.addSecs(3600)));
        QTRY_COMPARE_WITH_TIMEOUT(CallSpool(spoolPath).count(), 1, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!logger.status().lastError.isEmpty(), 5000);
        QVERIFY(QFile::link(testsupport::settings().socket, link));
        logger.receive(callAt(QStringLiteral("04621234567"), QDateTime::currentDateTime()));
        QTRY_COMPARE_WITH_TIMEOUT(logged.size(), 4, 5000);
        QVERIFY(logged[2] < logged[3]);
        QCOMPARE(c().scalar(QStringLiteral("SELECT Saat FROM calling WHERE ID = ?"), {logged[2]}).toString(),
                 QStringLiteral("10:15:07"));
        QCOMPARE(logger.waitingCalls(), 0);
        QCOMPARE(callCount(), before + 4);
    }

    // Calls coming faster than they are logged, each handed to the log thread while its spool
    // line is written: every one is logged once, in the order they came, and the spool empties.
    void burstOfCalls()
    {
        const QString spoolPath = m_dir.filePath(QStringLiteral("burst.spool"));
        CallLogger logger(testsupport::settings(), spoolPath);
        logger.start();
        QList<int> logged;
        connect(&logger, &CallLogger::callLogged, this, [&logged](int id) { logged << id; });
        const int before = callCount();
        const QDateTime t0(QDate::currentDate(), QTime(8, 0, 0));
        constexpr int kCalls = 20;
        for (int i = 0; i < kCalls; ++i)
            logger.receive(callAt(QStringLiteral("4621234567"), t0.addSecs(i)));
        QTRY_COMPARE_WITH_TIMEOUT(logged.size(), kCalls, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(spoolPath), 3000);
        QCOMPARE(logger.waitingCalls(), 0);
        QCOMPARE(callCount(), before + kCalls);
        QVERIFY(std::is_sorted(logged.cbegin(), logged.cend()));
        QSqlQuery q = c().exec(QStringLiteral("SELECT c.Saat, COUNT(s.SpoolID) FROM calling c"
                                              " LEFT JOIN spooled_calls s ON s.CallingID = c.ID"
                                              " WHERE c.ID >= ? GROUP BY c.ID ORDER BY c.ID"),
                               {logged.first()});
        for (int i = 0; i < kCalls; ++i) {
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), t0.addSecs(i).toString(QStringLiteral("HH:mm:ss")));
            QCOMPARE(q.value(1).toInt(), 1);
        }
        QVERIFY(!q.next());
    }

    // A call the server refuses (here a trigger) waits in the spool without holding up the
    // calls after it, and is logged once the server takes it.
    void refusedCallDoesNotHoldUpOthers()
    {
        c().exec(QStringLiteral("CREATE TRIGGER refuse_call BEFORE INSERT ON calling FOR EACH ROW "
                                "IF NEW.CallerID = 9999999 THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'; END IF"));
        CallLogger logger(testsupport::settings(), m_dir.filePath(QStringLiteral("refused.spool")));
        logger.setRetryRange(300, 300);
        QSignalSpy logged(&logger, &CallLogger::callLogged);
        const int before = callCount();
        logger.receive(callAt(QStringLiteral("9999999"), QDateTime::currentDateTime()));
        logger.receive(callAt(QStringLiteral("4621234567"), QDateTime::currentDateTime()));
        QTRY_COMPARE_WITH_TIMEOUT(logged.count(), 1, 5000);
        QCOMPARE(logger.waitingCalls(), 1);
        QVERIFY(logger.status().lastError.contains(QStringLiteral("refused")));
        QCOMPARE(callCount(), before + 1);
        c().exec(QStringLiteral("DROP TRIGGER refuse_call"));
        QTRY_COMPARE_WITH_TIMEOUT(logged.count(), 2, 5000);
        QCOMPARE(logger.waitingCalls(), 0);
        QCOMPARE(callCount(), before + 2);
    }

    // Two calls from one number in the same second are two calls. The first one's row and id
    // reached the database just before the program stopped, its spool line did not go: a
    // program started again skips it by its id and logs the second.
    void spoolAfterARestart()
    {
        const QString spoolPath = m_dir.filePath(QStringLiteral("restart.spool"));
        const QDateTime yesterday(QDate::currentDate().addDays(-1), QTime(17, 45, 12));
        CallSpool spool(spoolPath);
        SpooledCall done{QStringLiteral("11111111-2222-3333-4444-555555555555"), yesterday, QStringLiteral("4621234567"),
                         NumberStatus::Present};
        SpooledCall twin{QStringLiteral("22222222-2222-3333-4444-555555555555"), yesterday, QStringLiteral("4621234567"),
                         NumberStatus::Present};
        QVERIFY(spool.append(done) && spool.append(twin));
        c().exec(QStringLiteral("INSERT INTO calling (Tarih, Saat, Islem, CallerID, AboneNo) VALUES (?, ?, 'Beklemede', ?, ?)"),
                 {yesterday.date(), yesterday.time(), 4621234567LL, m_telefon});
        c().exec(QStringLiteral("INSERT INTO spooled_calls (SpoolID, CallingID) VALUES (?, LAST_INSERT_ID())"), {done.id});
        // And a line cut short by the stop stays in the file, unread, for someone to look at.
        {
            QFile f(spoolPath);
            QVERIFY(f.open(QIODevice::Append));
            f.write("{\"id\":\"4444");
        }
        const int before = callCount();

        CallLogger logger(testsupport::settings(), spoolPath);
        QCOMPARE(logger.waitingCalls(), 2);
        QSignalSpy logged(&logger, &CallLogger::callLogged);
        logger.start();
        QTRY_COMPARE_WITH_TIMEOUT(logged.count(), 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(logger.waitingCalls(), 0, 2000);
        QVERIFY(logger.status().lastError.contains(QStringLiteral("okunamayan")));
        QCOMPARE(callCount(), before + 1);
        QCOMPARE(c().scalar(QStringLiteral("SELECT COUNT(*) FROM calling WHERE Tarih = ? AND Saat = ? AND CallerID = 4621234567"),
                            {yesterday.date(), yesterday.time()})
                     .toInt(),
                 2);
        QCOMPARE(c().scalar(QStringLiteral("SELECT CallingID FROM spooled_calls WHERE SpoolID = ?"), {twin.id}).toInt(),
                 logged.at(0).at(0).toInt());
        // The new line after the cut one is a line of its own.
        SpooledCall later = twin;
        later.id = QStringLiteral("55555555-2222-3333-4444-555555555555");
        QVERIFY(spool.append(later));
        int unreadable = 0;
        QCOMPARE(spool.entries(&unreadable).size(), 1);
        QCOMPARE(unreadable, 1);
    }
};

QTEST_GUILESS_MAIN(TestCallLogger)
#include "tst_calllogger.moc"
