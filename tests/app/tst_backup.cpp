// Backup and restore: the shipped command files against the test database (a dump that
// restores), the option file they read, the folder files, and starting a command file from a
// working folder.
#include "app/backup.h"
#include "db/connection.h"
#include "db/settings.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestBackup : public QObject {
    Q_OBJECT

    QTemporaryDir m_work;

    QString script(const QString& name) const { return QStringLiteral(TERAVEL_SOURCE_DIR "/scripts/backup/") + name; }

    // Runs a command file as the program would, and waits for it.
    int runScript(const QString& name, const QStringList& args = {})
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TERAVEL_CONFIG_DIR"), backup::settingsFolder());
        p.setProcessEnvironment(env);
        p.start(script(name), args);
        if (!p.waitForFinished(120000))
            return -1;
        return p.exitCode();
    }
    QStringList dumps(const QString& folder) const
    {
        return QDir(folder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Time);
    }
    qlonglong companies()
    {
        return testsupport::database().scalar(QStringLiteral("SELECT COUNT(*) FROM firma")).toLongLong();
    }

private slots:
    void initTestCase()
    {
        testsupport::isolateSettings();
        testsupport::database();
        QVERIFY(m_work.isValid());
    }

    void optionFileIsPrivateAndComplete()
    {
        db::ConnectionSettings s = testsupport::settings();
        s.password = QStringLiteral("gizli\\\"parola");
        backup::writeOptionFile(s);
        QFile f(backup::optionFilePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QVERIFY(text.contains(QStringLiteral("password=\"gizli\\\\\"parola\"")));
        QVERIFY(text.contains(QStringLiteral("database=") + s.database));
        QCOMPARE(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    }

    void backupThenRestore()
    {
        backup::writeOptionFile(testsupport::settings());
        const QString target = m_work.path() + QStringLiteral("/hedef");
        QDir().mkpath(target);
        backup::writeFolderFiles(target, target);

        db::Connection& c = testsupport::database();
        c.exec(QStringLiteral("DELETE FROM firma"));
        c.exec(QStringLiteral("INSERT INTO firma (Firma_Ad, Sehir) VALUES ('Çınar Halı', 53)"));

        QCOMPARE(runScript(QStringLiteral("YedekAlma_Teravel.sh")), 0);
        const QStringList made = dumps(target);
        QCOMPARE(made.size(), 1);
        QVERIFY(made.first().startsWith(testsupport::settings().database));

        c.exec(QStringLiteral("DELETE FROM firma"));
        c.exec(QStringLiteral("INSERT INTO firma (Firma_Ad) VALUES ('sonradan')"));
        QCOMPARE(runScript(QStringLiteral("YedegiGeriYukleme_Teravel.sh")), 0);
        QCOMPARE(companies(), 1);
        QCOMPARE(c.scalar(QStringLiteral("SELECT Firma_Ad FROM firma")).toString(), QStringLiteral("Çınar Halı"));

        // A dump named on the command line; a missing one changes nothing.
        QVERIFY(runScript(QStringLiteral("YedegiGeriYukleme_Teravel.sh"), {target + QStringLiteral("/yok.sql")}) != 0);
        QCOMPARE(companies(), 1);
    }

    void folderFilesHoldOneLine()
    {
        backup::writeFolderFiles(QStringLiteral("/ilk/kaynak"), QStringLiteral("/ilk/hedef"));
        backup::writeFolderFiles(QStringLiteral("/kaynak"), QStringLiteral("/hedef"));
        for (const auto& [file, line] : {std::pair{backup::sourceFolderFile(), QStringLiteral("/kaynak\n")},
                                         std::pair{backup::targetFolderFile(), QStringLiteral("/hedef\n")}}) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(QString::fromUtf8(f.readAll()), line);
        }
    }

    void startFromWorkingFolder()
    {
        const QString folder = m_work.path() + QStringLiteral("/calisma");
        QDir().mkpath(folder);
        const QString target = m_work.path() + QStringLiteral("/hedef2");
        QDir().mkpath(target);
        backup::writeFolderFiles(target, target);
        QVERIFY(QFile::copy(script(QStringLiteral("YedekAlma_Teravel.sh")), folder + QStringLiteral("/YedekAlma_Teravel.sh")));

        const db::ConnectionSettings s = testsupport::settings();
        // Without the trailing separator the name is joined to the folder's and nothing starts;
        // no restore file is there; an empty folder starts nothing.
        QVERIFY(!backup::start(folder, backup::Command::Backup, s));
        QVERIFY(!backup::start(folder + QLatin1Char('/'), backup::Command::Restore, s));
        QVERIFY(!backup::start(QString(), backup::Command::Backup, s));
        QCOMPARE(dumps(target).size(), 0);

        // Started, not waited for: the dump appears by itself.
        QVERIFY(backup::start(folder + QLatin1Char('/'), backup::Command::Backup, s));
        QTRY_COMPARE_WITH_TIMEOUT(dumps(target).size(), 1, 30000);
    }
};

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
