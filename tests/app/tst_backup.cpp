// Backup and restore as the operator runs them from the main window, with the shipped command
// files against the test database: the result named in a message (a dump of the owner only),
// the restore question naming the dump and its date, No changing nothing, Yes taking a dump of
// the current data before loading; failures told in the command file's words; the option file
// gone once a command file has ended; the folder files.
#include "app/ana.h"
#include "app/backup.h"
#include "app/yedekislemi.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "screen/registry.h"
#include "screen/scriptedmessages.h"
#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using screen::Buttons;

class TestBackup : public QObject {
    Q_OBJECT

    QTemporaryDir m_work;

    static QString script(const QString& name) { return QStringLiteral(TERAVEL_SOURCE_DIR "/scripts/backup/") + name; }

    // A working folder holding the shipped command files, as ./run installs them.
    QString workingFolder()
    {
        const QString folder = m_work.path() + QStringLiteral("/calisma/");
        QDir().mkpath(folder);
        for (const QString& name : {backup::commandFileName(backup::Command::Backup),
                                    backup::commandFileName(backup::Command::Restore)}) {
            QFile::remove(folder + name);
            if (!QFile::copy(script(name), folder + name))
                qFatal("cannot copy %s", qPrintable(name));
        }
        return folder;
    }
    static QStringList dumps(const QString& folder)
    {
        return QDir(folder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Time);
    }
    static QString company()
    {
        return testsupport::database().scalar(QStringLiteral("SELECT GROUP_CONCAT(Firma_Ad) FROM firma")).toString();
    }
    static void setCompany(const QString& name)
    {
        db::Connection& c = testsupport::database();
        c.exec(QStringLiteral("DELETE FROM firma"));
        c.exec(QStringLiteral("INSERT INTO firma (Firma_Ad) VALUES (?)"), {name});
    }
    static bool ownerOnly(const QString& file)
    {
        return QFileInfo(file).permissions()
            == (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    }
    static void waitUntilDone(TfrmYedekIslemi* w)
    {
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(!w->btnKapat->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(w->btnKapat->isEnabled(), 60000);
        QVERIFY(!w->isRunning());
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
        QVERIFY(ownerOnly(f.fileName()));
        backup::removeOptionFile();
        QVERIFY(!QFile::exists(backup::optionFilePath()));
    }

    void backupAndRestoreFromTheMainWindow()
    {
        const QString target = m_work.path() + QStringLiteral("/hedef");
        QDir().mkpath(target);
        backup::writeFolderFiles(target, target);
        db::Connection& c = testsupport::database();
        c.exec(QStringLiteral("DELETE FROM parametreler"));
        c.exec(QStringLiteral("INSERT INTO parametreler (calismayolu, raporyolu) VALUES (?, '')"), {workingFolder()});

        screen::ScriptedMessages m;
        screen::Registry registry(m);
        Tfrmana w(registry, c);
        registry.setMainWindow(&w);
        w.tbparametreler->open();

        // Backup: the message names the dump written, with its size; only its owner may read it.
        setCompany(QStringLiteral("Çınar Halı"));
        TfrmYedekIslemi* run = w.YedekAlma1Click();
        waitUntilDone(run);
        QCOMPARE(dumps(target).size(), 1);
        const QString dump = QDir(target).filePath(dumps(target).first());
        QCOMPARE(m.count(), 1);
        QVERIFY2(m.last().startsWith(QStringLiteral("Yedek alındı: ") + dump + QStringLiteral(" (")), qPrintable(m.last()));
        QCOMPARE(m.lastShown().kind, screen::MessageKind::Information);
        QCOMPARE(run->sonuc(), m.last());
        QVERIFY(ownerOnly(dump));
        QVERIFY(!QFile::exists(backup::optionFilePath()));
        run->close();

        // Restore, No: the question names the dump and its date, No is the default, nothing runs.
        setCompany(QStringLiteral("sonradan"));
        m.clear();
        m.answerNo();
        QVERIFY(!w.YedegiGeriYukleme1Click());
        QCOMPARE(m.count(), 1);
        const QString date = QFileInfo(dump).lastModified().toString(QStringLiteral("dd.MM.yyyy HH:mm"));
        QCOMPARE(m.last(), QStringLiteral("%1 dosyasındaki %2 tarihli yedek geri yüklenecek. Şu anki veriler bu yedekteki "
                                          "halleriyle değişecek. Devam etmek istiyor musunuz?")
                               .arg(dump, date));
        QCOMPARE(m.lastShown().buttons, Buttons::YesNoDefaultNo);
        QCOMPARE(company(), QStringLiteral("sonradan"));
        QVERIFY(!QDir(target + QStringLiteral("/geri-yukleme-oncesi")).exists());

        // Yes: the current data is dumped first, then the chosen dump is loaded.
        m.clear();
        m.answerYes();
        run = w.YedegiGeriYukleme1Click();
        waitUntilDone(run);
        QCOMPARE(company(), QStringLiteral("Çınar Halı"));
        const QString safetyFolder = target + QStringLiteral("/geri-yukleme-oncesi");
        QCOMPARE(dumps(safetyFolder).size(), 1);
        const QString safety = safetyFolder + QLatin1Char('/') + dumps(safetyFolder).first();
        QFile safetyFile(safety);
        QVERIFY(safetyFile.open(QIODevice::ReadOnly));
        QVERIFY(safetyFile.readAll().contains("sonradan"));
        QVERIFY(ownerOnly(safety));
        QCOMPARE(m.last(), QStringLiteral("Yedek geri yüklendi: %1\nGeri yüklemeden önceki veriler şu dosyada: %2").arg(dump, safety));
        QVERIFY(!run->mmCikti->toPlainText().isEmpty());
        // The safety dump sits apart: the next restore still offers the operator's own dump.
        QCOMPARE(backup::dumpToRestore(w.tbparametreler->text(QStringLiteral("calismayolu"))), dump);
        run->close();
        QVERIFY(!QFile::exists(backup::optionFilePath()));
    }

    // Failures are told, in the command file's words where it has them.
    void failuresAreShown()
    {
        screen::ScriptedMessages m;
        screen::Registry registry(m);

        // The server refuses the login: the dump tool's own error reaches the message.
        db::ConnectionSettings wrong = testsupport::settings();
        wrong.user = QStringLiteral("kimse_yok");
        wrong.password = QStringLiteral("yanlis");
        auto* run = new TfrmYedekIslemi(registry);
        QVERIFY(run->calistir(backup::Command::Backup, workingFolder() + backup::commandFileName(backup::Command::Backup),
                              {}, wrong));
        waitUntilDone(run);
        QVERIFY2(m.last().startsWith(QStringLiteral("Yedek alınamadı: ")), qPrintable(m.last()));
        QVERIFY2(m.last().contains(QStringLiteral("kimse_yok")), qPrintable(m.last()));
        QCOMPARE(m.lastShown().kind, screen::MessageKind::Error);
        QVERIFY(!QFile::exists(backup::optionFilePath()));
        run->close();

        // A dump that is not there: nothing is loaded, nothing is dumped.
        m.clear();
        run = new TfrmYedekIslemi(registry);
        QVERIFY(run->calistir(backup::Command::Restore, workingFolder() + backup::commandFileName(backup::Command::Restore),
                              {m_work.path() + QStringLiteral("/yok.sql")}, testsupport::settings()));
        waitUntilDone(run);
        QVERIFY2(m.last().startsWith(QStringLiteral("Yedek geri yüklenemedi: geri yüklenecek yedek bulunamadı")),
                 qPrintable(m.last()));
        run->close();

        // A working folder without its trailing separator names a file that is not there.
        m.clear();
        testsupport::database().exec(QStringLiteral("DELETE FROM parametreler"));
        QString folder = workingFolder();
        folder.chop(1);
        testsupport::database().exec(QStringLiteral("INSERT INTO parametreler (calismayolu, raporyolu) VALUES (?, '')"),
                                     {folder});
        Tfrmana w(registry, testsupport::database());
        w.tbparametreler->open();
        QVERIFY(!w.YedekAlma1Click());
        QVERIFY(!w.YedegiGeriYukleme1Click());
        QCOMPARE(m.count(), 2);
        for (const auto& shown : m.shown()) {
            QVERIFY2(shown.text.contains(QStringLiteral("bulunamadı")), qPrintable(shown.text));
            QCOMPARE(shown.kind, screen::MessageKind::Error);
        }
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
};

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
