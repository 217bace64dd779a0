// The modem source against a real pseudo-terminal pair made by socat: one end is the modem's
// port, the test plays the modem on the other. The caller-ID command, "started" on OK, call
// blocks, a withheld number, the modem going away in the middle of a block, and reopening.
#include "calls/callerid/modemsource.h"

#include <QtTest>

using namespace calls;

class TestModemSource : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QProcess m_socat;
    QSerialPort m_unit; // the modem's side

    QString modemPath() const { return m_dir.filePath(QStringLiteral("modem")); }
    QString unitPath() const { return m_dir.filePath(QStringLiteral("unit")); }

    bool startLine()
    {
        m_socat.start(QStringLiteral("socat"), {QStringLiteral("-d"), QStringLiteral("-d"),
                                                QStringLiteral("pty,raw,echo=0,link=") + modemPath(),
                                                QStringLiteral("pty,raw,echo=0,link=") + unitPath()});
        if (!m_socat.waitForStarted(5000))
            return false;
        QByteArray log;
        QElapsedTimer t;
        t.start();
        while (!log.contains("starting data transfer loop") && t.elapsed() < 5000) {
            m_socat.waitForReadyRead(200);
            log += m_socat.readAllStandardError();
        }
        if (!log.contains("starting data transfer loop"))
            return false;
        m_unit.setPortName(unitPath());
        return m_unit.open(QIODevice::ReadWrite);
    }

    void stopLine()
    {
        m_unit.close();
        if (m_socat.state() != QProcess::NotRunning) {
            m_socat.terminate();
            m_socat.waitForFinished(5000);
        }
    }

    // What the modem has received so far, waiting until it contains text.
    QByteArray unitReads(const QByteArray& text)
    {
        QByteArray got;
        QElapsedTimer t;
        t.start();
        while (!got.contains(text) && t.elapsed() < 5000) {
            QCoreApplication::processEvents();
            got += m_unit.readAll();
            QTest::qWait(20);
        }
        return got;
    }

    void unitSends(const QByteArray& bytes)
    {
        m_unit.write(bytes);
        m_unit.waitForBytesWritten(1000);
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<calls::CallerIdCall>();
        QVERIFY(m_dir.isValid());
        QVERIFY2(startLine(), "socat could not make a pseudo-terminal pair");
    }

    void cleanupTestCase() { stopLine(); }

    void callsFromTheModem()
    {
        ModemConfig config;
        config.device = modemPath();
        config.quietMs = 300;
        config.firstRetryMs = 100;
        config.maxRetryMs = 400;
        ModemSource modem(config);
        QSignalSpy calls(&modem, &CallerIdSource::callReceived);
        QSignalSpy started(&modem, &CallerIdSource::started);
        modem.start();
        QVERIFY(modem.isConnected());
        QVERIFY(!modem.isStarted());

        // The caller-ID command arrives, and the modem's OK means it listens.
        QVERIFY(unitReads("AT+VCID=1\r").contains("AT+VCID=1\r"));
        unitSends("AT+VCID=1\r\r\nOK\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 3000);
        QVERIFY(modem.isStarted());

        unitSends("RING\r\n\r\nDATE = 1212\r\nTIME = 1405\r\nNMBR = 04621234567\r\nNAME = AHMET YILMAZ\r\n\r\nRING\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(calls.count(), 1, 3000);
        auto call = calls.takeFirst().at(0).value<CallerIdCall>();
        QCOMPARE(call.number, QStringLiteral("04621234567"));
        QCOMPARE(call.status, NumberStatus::Present);
        QCOMPARE(call.unitDateTime, QStringLiteral("1212 1405"));
        QCOMPARE(call.name, QStringLiteral("AHMET YILMAZ"));
        QVERIFY(qAbs(call.receivedAt.secsTo(QDateTime::currentDateTime())) < 5);
        QCOMPARE(modem.lastLine(), QStringLiteral("RING"));

        // A block without a number and without an ending is a call once the line is quiet.
        unitSends("DATE=1212\r\nTIME=1406\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(calls.count(), 1, 3000);
        call = calls.takeFirst().at(0).value<CallerIdCall>();
        QCOMPARE(call.status, NumberStatus::Unavailable);
        QVERIFY(call.number.isEmpty());
        QCOMPARE(call.unitDateTime, QStringLiteral("1212 1406"));

        // The modem goes away in the middle of a number: the call is still reported, without
        // the number cut short.
        unitSends("DATE = 1212\r\nTIME = 1407\r\nNMBR = 4621");
        QTest::qWait(100);
        stopLine();
        QTRY_VERIFY_WITH_TIMEOUT(!modem.isConnected(), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(calls.count(), 1, 3000);
        call = calls.takeFirst().at(0).value<CallerIdCall>();
        QCOMPARE(call.status, NumberStatus::Unavailable);
        QCOMPARE(call.unitDateTime, QStringLiteral("1212 1407"));
        QVERIFY(!modem.lastError().isEmpty());

        // The modem comes back at the same path: the port is opened again and set up again.
        QVERIFY(startLine());
        QTRY_VERIFY_WITH_TIMEOUT(modem.isConnected(), 3000);
        QVERIFY(unitReads("AT+VCID=1\r").contains("AT+VCID=1\r"));
        unitSends("OK\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(started.count(), 2, 3000);
        unitSends("NMBR=P\r\nDATE=1212\r\nTIME=1408\r\n\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(calls.count(), 1, 3000);
        QCOMPARE(calls.takeFirst().at(0).value<CallerIdCall>().status, NumberStatus::Private);
        modem.stop();
        QVERIFY(!modem.isConnected());
    }
};

QTEST_GUILESS_MAIN(TestModemSource)
#include "tst_modemsource.moc"
