// The call logger while the database server hangs: a server of this test's own (never the one
// the other tests share) is stopped with SIGSTOP while the logger is connected. A call arriving
// then is spooled at once and the program's own thread keeps answering; once the server goes
// on, the call is logged, once. The server is sent SIGCONT on every path out of the test.
#include "calls/calllogger.h"
#include "calls/callspool.h"
#include "db/connection.h"
#include "db/migrations.h"
#include "testdb.h"

#include <QtTest>
#include <csignal>

using namespace calls;

namespace {

bool shell(const QString& script)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral("bash"), {QStringLiteral("-c"),
                                      QStringLiteral("source '%1/scripts/common.sh' && %2").arg(QStringLiteral(TERAVEL_SOURCE_DIR), script)});
    return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Stops the server while it lives; goes on again when it ends, whatever happened in between.
class Stopped {
public:
    explicit Stopped(pid_t pid) : m_pid(pid) { ::kill(m_pid, SIGSTOP); }
    ~Stopped() { resume(); }
    void resume()
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGCONT);
        m_pid = 0;
    }

private:
    pid_t m_pid;
};

} // namespace

class TestCallLoggerHung : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_data, m_socket;
    bool m_started = false;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        testsupport::isolateSettings();
        m_data = m_dir.filePath(QStringLiteral("db"));
        m_socket = m_dir.filePath(QStringLiteral("db.sock"));
        m_started = shell(QStringLiteral("start_mariadb '%1' '%2'").arg(m_data, m_socket));
        QVERIFY2(m_started, "the test's own database server did not start");
    }

    void cleanupTestCase()
    {
        if (m_started)
            shell(QStringLiteral("stop_mariadb '%1' '%2'").arg(m_data, m_socket));
    }

    void callWhileTheServerHangs()
    {
        db::ConnectionSettings settings;
        settings.socket = m_socket;
        settings.user = QStringLiteral("root");
        settings.database = QString();
        {
            db::Connection admin(QStringLiteral("hung-admin"));
            QVERIFY(admin.open(settings));
            admin.exec(QStringLiteral("CREATE DATABASE teravel CHARACTER SET utf8mb4 COLLATE utf8mb4_turkish_ci"));
        }
        settings.database = QStringLiteral("teravel");
        db::Connection c(QStringLiteral("hung-test"));
        QVERIFY(c.open(settings));
        db::applyMigrations(c);
        c.exec(QStringLiteral("INSERT INTO cari (abonead, telefon, Alacak, Borc) VALUES ('Ayşe', 4621234567, 0, 0)"));
        c.close();

        const QString spoolPath = m_dir.filePath(QStringLiteral("calls.spool"));
        CallLogger logger(settings, spoolPath);
        logger.setRetryRange(200, 400);
        QSignalSpy logged(&logger, &CallLogger::callLogged);
        QSignalSpy received(&logger, &CallLogger::callReceived);
        CallerIdCall call;
        call.number = QStringLiteral("04621234567");
        call.status = NumberStatus::Present;
        logger.start();
        logger.receive(call);
        QTRY_COMPARE_WITH_TIMEOUT(logged.count(), 1, 10000); // the logger's connection is up

        QFile pidFile(m_data + QStringLiteral("/mariadbd.pid"));
        QVERIFY(pidFile.open(QIODevice::ReadOnly));
        const pid_t pid = pid_t(pidFile.readAll().trimmed().toLongLong());
        QVERIFY(pid > 0);
        {
            Stopped stopped(pid);
            call.number = QStringLiteral("0462 123 45 67");
            logger.receive(call);
            // Spooled at once, heard by the screens, and this thread is never held up: every
            // short wait below comes back in time although the logger's statement hangs.
            QTRY_COMPARE_WITH_TIMEOUT(received.count(), 2, 2000);
            QTRY_COMPARE_WITH_TIMEOUT(CallSpool(spoolPath).count(), 1, 2000);
            for (int i = 0; i < 10; ++i) {
                QElapsedTimer t;
                t.start();
                QTest::qWait(100);
                QVERIFY2(t.elapsed() < 1000, qPrintable(QString::number(t.elapsed())));
            }
            QCOMPARE(logged.count(), 1);
            QCOMPARE(logger.waitingCalls(), 1);
            stopped.resume();
        }
        QTRY_COMPARE_WITH_TIMEOUT(logged.count(), 2, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(logger.waitingCalls(), 0, 5000);
        QVERIFY(c.open(settings));
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM calling WHERE CallerID = 4621234567 AND AboneNo > 0")).toInt(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(spoolPath), 2000); // the spool thread takes the line off
    }
};

QTEST_GUILESS_MAIN(TestCallLoggerHung)
#include "tst_calllogger_hung.moc"
