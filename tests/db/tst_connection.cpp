// The connection and its transactions against the real server: a transaction whose connection
// breaks, at COMMIT or before, is never reported as stored and nothing of it runs on the new
// connection; a transaction inside another is refused; a server that stops answering ends a
// statement after the timeout with a clear message; an insert whose reply is lost is looked for,
// never stored twice; a statement kept prepared is prepared again after a reconnect.
#include "db/connection.h"
#include "db/dataset.h"
#include "db/errors.h"
#include "db/settings.h"
#include "serverproxy.h"
#include "testdb.h"

#include <QtTest>

class TestConnection : public QObject {
    Q_OBJECT

    db::Connection& c() { return testsupport::database(); }

    int count() { return c().scalar(QStringLiteral("SELECT COUNT(*) FROM cn_satir")).toInt(); }

    static void kill(db::Connection& victim)
    {
        const qlonglong id = victim.scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
        testsupport::database().exec(QStringLiteral("KILL ?"), {id});
        QTest::qWait(100);
    }

    // A desk that reaches the server through the proxy, giving up after two seconds.
    static db::ConnectionSettings throughProxy(const ServerProxy& proxy)
    {
        db::ConnectionSettings s = testsupport::settings();
        s.socket.clear();
        s.host = QStringLiteral("127.0.0.1");
        s.port = proxy.port();
        s.connectTimeoutSeconds = s.readTimeoutSeconds = s.writeTimeoutSeconds = 2;
        return s;
    }

private slots:
    void initTestCase()
    {
        c().exec(QStringLiteral("CREATE TABLE cn_satir (id INT AUTO_INCREMENT PRIMARY KEY, siparis INT NOT NULL,"
                                " hali VARCHAR(20), m2 DOUBLE) ENGINE=InnoDB"));
    }

    void init() { testsupport::clearTables({QStringLiteral("cn_satir")}); }

    void connectionLostInATransaction()
    {
        db::Connection desk(QStringLiteral("desk"));
        QVERIFY(desk.open(testsupport::settings()));
        const QString insert = QStringLiteral("INSERT INTO cn_satir (siparis, hali) VALUES (?, ?)");

        // Killed before COMMIT: the commit raises, its outcome unknown to the desk; nothing stored.
        {
            db::Transaction t(desk);
            desk.exec(insert, {1, QStringLiteral("Yün")});
            desk.exec(insert, {1, QStringLiteral("İpek")});
            kill(desk);
            try {
                t.commit();
                QFAIL("a commit on a killed session was reported as done");
            } catch (const db::ConnectionLostError& e) {
                QVERIFY(e.outcomeUnknown());
                QVERIFY2(e.text().contains(QStringLiteral("bilinmiyor")), qPrintable(e.text()));
            }
        }
        QCOMPARE(count(), 0);

        // Killed in the middle: the rest of the transaction does not run on a new connection.
        {
            db::Transaction t(desk);
            desk.exec(insert, {2, QStringLiteral("Yün")});
            kill(desk);
            QVERIFY_THROWS_EXCEPTION(db::ConnectionLostError, desk.exec(insert, {2, QStringLiteral("İpek")}));
            QVERIFY_THROWS_EXCEPTION(db::ConnectionLostError, desk.exec(insert, {2, QStringLiteral("Akrilik")}));
        } // rolled back
        QCOMPARE(count(), 0);

        // Afterwards the desk works again, and a commit that goes through stores everything.
        {
            db::Transaction t(desk);
            desk.exec(insert, {3, QStringLiteral("Yün")});
            desk.exec(insert, {3, QStringLiteral("İpek")});
            t.commit();
        }
        QCOMPARE(count(), 2);
    }

    // A statement run over and over is prepared once on the server; after a reconnect it is
    // prepared again and answers as before.
    void preparedOnceAndAgainAfterAReconnect()
    {
        db::Connection desk(QStringLiteral("desk-prepared"));
        QVERIFY(desk.open(testsupport::settings()));
        const QString insert = QStringLiteral("INSERT INTO cn_satir (siparis, hali) VALUES (?, ?)");
        const QString select = QStringLiteral("SELECT COUNT(*) FROM cn_satir WHERE siparis = ?");
        auto prepared = [&desk] {
            return desk.scalar(QStringLiteral("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS"
                                              " WHERE VARIABLE_NAME = 'COM_STMT_PREPARE'")).toInt();
        };
        auto rows = [&] {
            QSqlQuery& q = desk.execPrepared(select, {7});
            return q.next() ? q.value(0).toInt() : -1;
        };
        const int before = prepared();
        for (const char* hali : {"Yün", "İpek", "Akrilik"})
            desk.execPrepared(insert, {7, QString::fromUtf8(hali)});
        QCOMPARE(rows(), 3);
        QCOMPARE(rows(), 3);
        QCOMPARE(prepared() - before, 2);

        kill(desk);
        QCOMPARE(rows(), 3); // a read is sent again on the new connection, prepared there
        const int again = prepared();
        desk.execPrepared(insert, {7, QStringLiteral("Yün")});
        desk.execPrepared(insert, {7, QStringLiteral("İpek")});
        QCOMPARE(rows(), 5);
        QCOMPARE(prepared() - again, 1);
    }

    void nestedTransactionRefused()
    {
        {
            db::Transaction outer(c());
            c().exec(QStringLiteral("INSERT INTO cn_satir (siparis) VALUES (1)"));
            QVERIFY_THROWS_EXCEPTION(db::DataLayerError, db::Transaction inner(c()));
            QVERIFY(c().inTransaction());
        } // not committed: rolled back, the refused inner one joined nothing
        QCOMPARE(count(), 0);
        QVERIFY(!c().inTransaction());
        db::Transaction again(c());
        c().exec(QStringLiteral("INSERT INTO cn_satir (siparis) VALUES (2)"));
        again.commit();
        QCOMPARE(count(), 1);
    }

    void serverThatStopsAnswering()
    {
        testsupport::isolateSettings();
        QCOMPARE(db::Settings::connection().readTimeoutSeconds, 15);

        ServerProxy proxy(testsupport::settings().socket);
        db::Connection desk(QStringLiteral("hung-desk"));
        QVERIFY(desk.open(throughProxy(proxy)));
        QCOMPARE(desk.scalar(QStringLiteral("SELECT 1")).toInt(), 1);
        proxy.holdEverything(); // as a stopped server: nothing comes back
        try {
            desk.scalar(QStringLiteral("SELECT COUNT(*) FROM cn_satir"));
            QFAIL("a statement to a server that does not answer returned");
        } catch (const db::ConnectionLostError& e) {
            QVERIFY2(e.text().contains(QStringLiteral("2 saniye içinde yanıt vermedi")), qPrintable(e.text()));
        }
        proxy.release();
        QCOMPARE(desk.scalar(QStringLiteral("SELECT 1")).toInt(), 1); // a new connection
    }

    void insertWhoseReplyIsLost_data()
    {
        QTest::addColumn<bool>("reachedServer");
        QTest::newRow("stored, reply lost") << true;
        QTest::newRow("never arrived") << false;
    }
    void insertWhoseReplyIsLost()
    {
        QFETCH(bool, reachedServer);
        // An identical line stored before must not be taken for the lost one.
        c().exec(QStringLiteral("INSERT INTO cn_satir (siparis, hali, m2) VALUES (7, 'Yün', 6)"));
        ServerProxy proxy(testsupport::settings().socket);
        db::Connection desk(QStringLiteral("lossy-desk"));
        QVERIFY(desk.open(throughProxy(proxy)));
        db::DataSet lines(nullptr, &desk);
        lines.setTable(QStringLiteral("cn_satir"));
        lines.open();
        lines.append();
        lines.setValue(QStringLiteral("siparis"), 7);
        lines.setValue(QStringLiteral("hali"), QStringLiteral("Yün"));
        lines.setValue(QStringLiteral("m2"), 6.0);
        proxy.loseNext("INSERT INTO", reachedServer ? ServerProxy::Loss::Reply : ServerProxy::Loss::Statement);
        if (reachedServer) {
            lines.post(); // looked for and found: shown as stored
            QCOMPARE(lines.state(), db::DataSet::State::Browse);
            QCOMPARE(lines.value(QStringLiteral("id")),
                     c().scalar(QStringLiteral("SELECT MAX(id) FROM cn_satir")));
        } else {
            try {
                lines.post();
                QFAIL("a lost insert was reported as stored");
            } catch (const db::ConnectionLostError& e) {
                QVERIFY2(e.text().contains(QStringLiteral("yazılmadı")), qPrintable(e.text()));
                QVERIFY(!e.text().contains(QStringLiteral("tekrar deneyin")));
            }
            QCOMPARE(lines.state(), db::DataSet::State::Insert); // still pending, what was typed kept
            QCOMPARE(count(), 1);
            lines.post();
        }
        QCOMPARE(count(), 2); // the earlier line and this one, once
    }
};

QTEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
