// The network source against a real local TCP server played by the test: "started" on
// connecting, call lines among the server's other lines, a line torn across packets, the
// server dropping the connection in the middle of a line, refusing, and coming back.
#include "calls/callerid/networksource.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace calls;

class TestNetworkSource : public QObject {
    Q_OBJECT

    QTcpServer m_server;
    QPointer<QTcpSocket> m_peer;

    bool acceptPeer()
    {
        QElapsedTimer t;
        t.start();
        while (!m_server.hasPendingConnections() && t.elapsed() < 5000)
            QTest::qWait(20);
        m_peer = m_server.nextPendingConnection();
        return m_peer;
    }

    void send(const QByteArray& bytes)
    {
        m_peer->write(bytes);
        m_peer->flush();
    }

private slots:
    void initTestCase() { qRegisterMetaType<calls::CallerIdCall>(); }

    void callsFromTheServer()
    {
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        const quint16 port = m_server.serverPort();
        NetworkConfig config;
        config.port = port;
        config.firstRetryMs = 100;
        config.maxRetryMs = 400;
        NetworkSource source(config);
        QSignalSpy calls(&source, &CallerIdSource::callReceived);
        QSignalSpy started(&source, &CallerIdSource::started);
        source.start();
        QVERIFY(acceptPeer());
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 3000);
        QVERIFY(source.isConnected());

        // The greeting and the server's call history are no new calls.
        send("200 NCID Server: test\r\nCIDLOG: *DATE*11122026*TIME*0900*LINE*-*NMBR*5321112233*MESG*NONE*NAME*-*\r\n"
             "300 End of call log\r\n"
             "CID: *DATE*12122026*TIME*1405*LINE*-*NMBR*04621234567*MESG*NONE*NAME*AHMET*\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(calls.count(), 1, 3000);
        auto call = calls.takeFirst().at(0).value<CallerIdCall>();
        QCOMPARE(call.number, QStringLiteral("04621234567"));
        QCOMPARE(call.unitDateTime, QStringLiteral("12122026 1405"));
        QVERIFY(call.receivedAt.isValid());

        // A line in two packets is one call.
        send("CID: *DATE*12122026*TIME*1406*NM");
        QTest::qWait(50);
        send("BR*5321112233*NAME*-*\n");
        QTRY_COMPARE_WITH_TIMEOUT(calls.count(), 1, 3000);
        QCOMPARE(calls.takeFirst().at(0).value<CallerIdCall>().number, QStringLiteral("5321112233"));
        QTest::qWait(50);
        QCOMPARE(calls.count(), 0);

        // The server drops the connection in the middle of a number: the call is reported
        // without the number cut short, and the source connects again by itself.
        send("CID: *DATE*12122026*TIME*1407*NMBR*46212");
        QTest::qWait(50);
        m_peer->disconnectFromHost();
        QTRY_COMPARE_WITH_TIMEOUT(calls.count(), 1, 3000);
        call = calls.takeFirst().at(0).value<CallerIdCall>();
        QCOMPARE(call.status, NumberStatus::Unavailable);
        QCOMPARE(call.unitDateTime, QStringLiteral("12122026 1407"));
        QVERIFY(acceptPeer());
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 2, 3000);

        // The server goes away altogether and comes back at the same port.
        m_server.close();
        delete m_peer;
        QTRY_VERIFY_WITH_TIMEOUT(!source.isConnected(), 3000);
        QTest::qWait(600); // a few refused attempts
        QVERIFY(!source.lastError().isEmpty());
        QVERIFY(m_server.listen(QHostAddress::LocalHost, port));
        QVERIFY(acceptPeer());
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 3, 3000);
        send("CID: *DATE*12122026*TIME*1408*NMBR*PRIVATE*\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(calls.count(), 1, 3000);
        QCOMPARE(calls.takeFirst().at(0).value<CallerIdCall>().status, NumberStatus::Private);
        source.stop();
        QVERIFY(!source.isConnected());
    }
};

QTEST_GUILESS_MAIN(TestNetworkSource)
#include "tst_networksource.moc"
