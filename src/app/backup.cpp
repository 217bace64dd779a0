/*
 * Supports the backup and restore commands: it names the command files, places the option file and
 * the two folder files, and picks the dump a restore loads. CommandRun runs a command file as a
 * child process in three stages. start writes the option file and launches the file. readOutput
 * cuts each channel's bytes into lines for takeLine, which files recognised lines into the Outcome
 * and reports the rest. done drains the last output, removes the option file, settles the Outcome
 * and then emits finished.
 */
#include "app/backup.h"

#include "db/errors.h"
#include "db/settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace backup {

namespace {

#ifdef Q_OS_WIN
const char* const kExtension = ".bat";
#else
const char* const kExtension = ".sh";
#endif

// A value of an option file: quoted, with the backslash escaped (the client library strips the
// outer quotes and reads the escapes).
QString optionValue(const QString& v)
{
    QString s = v;
    // Backslashes are doubled before line breaks become \n, so the backslash of that escape is not
    // doubled in turn; the value a\b followed by a line break becomes "a\\b\n".
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

void writeOneLine(const QString& path, const QString& line)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        throw db::AppError(QStringLiteral("%1 yazılamadı: %2").arg(QDir::toNativeSeparators(path), f.errorString()));
    const QByteArray data = line.toUtf8() + '\n';
    // A short write fails just as a failed open does; both throw with the native path and Qt's
    // error text.
    if (f.write(data) != data.size())
        throw db::AppError(QStringLiteral("%1 yazılamadı: %2").arg(QDir::toNativeSeparators(path), f.errorString()));
}

} // namespace

QString commandFileName(Command command)
{
    const QString base = command == Command::Backup ? QStringLiteral("YedekAlma_Teravel")
                                                    : QStringLiteral("YedegiGeriYukleme_Teravel");
    return base + QLatin1String(kExtension);
}

QString commandFilePath(const QString& workingFolder, Command command)
{
    // An empty folder gives an empty path, which start() then reports as not found; with
    // "/srv/is/" the backup file is "/srv/is/YedekAlma_Teravel.sh".
    return workingFolder.isEmpty() ? QString() : workingFolder + commandFileName(command);
}

QString settingsFolder()
{
#ifdef Q_OS_WIN
    return qEnvironmentVariable("APPDATA") + QStringLiteral("/Trovik");
#else
    return QFileInfo(db::Settings::open()->fileName()).absolutePath();
#endif
}

QString optionFilePath() { return settingsFolder() + QStringLiteral("/teravel-backup.cnf"); }

QString sourceFolderFile()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c:/kaynakpath.txt");
#else
    return settingsFolder() + QStringLiteral("/kaynakpath.txt");
#endif
}

QString targetFolderFile()
{
#ifdef Q_OS_WIN
    return QStringLiteral("c:/hedefpath.txt");
#else
    return settingsFolder() + QStringLiteral("/hedefpath.txt");
#endif
}

void writeOptionFile(const db::ConnectionSettings& c)
{
    QDir().mkpath(settingsFolder());
    QString text = QStringLiteral("# Written by the program for its backup and restore command files.\n[client]\n");
    if (!c.socket.isEmpty()) {
        text += QStringLiteral("socket=%1\n").arg(optionValue(c.socket));
    } else {
        text += QStringLiteral("host=%1\n").arg(optionValue(c.host));
        text += QStringLiteral("port=%1\n").arg(c.port);
    }
    text += QStringLiteral("user=%1\n").arg(optionValue(c.user));
    text += QStringLiteral("password=%1\n").arg(optionValue(c.password));
    text += QStringLiteral("[teravel]\ndatabase=%1\n").arg(c.database);

    // A file left from an earlier run (the program ended while a command file ran) goes first,
    // so the new one is created owner-only before the secret goes in.
    QFile::remove(optionFilePath());
    QFile f(optionFilePath());
    // NewOnly fails when a file is still there, so the owner-only permissions passed here, which
    // apply only when the file is created, are the ones the file gets.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw db::AppError(QStringLiteral("%1 yazılamadı: %2").arg(QDir::toNativeSeparators(f.fileName()), f.errorString()));
    const QByteArray data = text.toUtf8();
    // A partial file is removed before throwing, so no half-written password stays on disk.
    if (f.write(data) != data.size() || !f.flush()) {
        f.remove();
        throw db::AppError(QStringLiteral("%1 yazılamadı: %2").arg(QDir::toNativeSeparators(f.fileName()), f.errorString()));
    }
}

void removeOptionFile() { QFile::remove(optionFilePath()); }

void writeFolderFiles(const QString& sourceFolder, const QString& targetFolder)
{
#ifndef Q_OS_WIN
    // Elsewhere the folder files live in the settings folder, which may not exist yet; on Windows
    // they go to the drive root.
    QDir().mkpath(settingsFolder());
#endif
    writeOneLine(sourceFolderFile(), sourceFolder);
    writeOneLine(targetFolderFile(), targetFolder);
}

namespace {

QString firstLineOf(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // Only the first line, trimmed of its line ending and spaces; an unreadable or empty file
    // gives an empty string.
    return QString::fromUtf8(f.readLine()).trimmed();
}

QString newestDump(const QString& folder)
{
    if (folder.isEmpty())
        return {};
    const QFileInfoList dumps =
        QDir(folder).entryInfoList({QStringLiteral("*.sql")}, QDir::Files | QDir::Readable, QDir::Time);
    return dumps.isEmpty() ? QString() : dumps.first().absoluteFilePath();
}

} // namespace

QString dumpToRestore(const QString& restoreFile)
{
    // Trace: a source line naming an existing file returns that file, and a source folder holding
    // no dump falls through to the target. With no target line and the restore file
    // /srv/is/YedegiGeriYukleme_Teravel.sh, the search goes to /srv/is/yedekler.
    const QString source = firstLineOf(sourceFolderFile());
    if (!source.isEmpty()) {
        const QFileInfo info(source);
        if (info.isFile())
            return info.absoluteFilePath();
        if (info.isDir()) {
            const QString dump = newestDump(source);
            if (!dump.isEmpty())
                return dump;
        }
    }
    QString target = firstLineOf(targetFolderFile());
    if (target.isEmpty())
        target = QFileInfo(restoreFile).absolutePath() + QStringLiteral("/yedekler");
    return newestDump(target);
}

CommandRun::CommandRun(QString commandFile, QStringList arguments, db::ConnectionSettings connection, QObject* parent)
    : QObject(parent), m_file(std::move(commandFile)), m_arguments(std::move(arguments)), m_connection(std::move(connection))
{
}

CommandRun::~CommandRun()
{
    // A restore stopped half-way would leave the database half-loaded: what was started is
    // finished, also when the program is closing.
    if (isRunning())
        m_process->waitForFinished(-1);
    releaseOptionFile();
}

void CommandRun::releaseOptionFile()
{
    // Only the file this run wrote: a later run may have written its own meanwhile.
    if (m_ownsOptionFile)
        removeOptionFile();
    // Cleared in every case, so the destructor's call after done removes nothing.
    m_ownsOptionFile = false;
}

bool CommandRun::isRunning() const { return m_process && m_process->state() != QProcess::NotRunning; }

bool CommandRun::start()
{
    m_outcome = {};
    // A missing file fails before the option file is written, so there is nothing to clean up.
    if (m_file.isEmpty() || !QFileInfo(m_file).isFile()) {
        m_outcome.error = QStringLiteral("%1 bulunamadı.").arg(QDir::toNativeSeparators(m_file));
        return false;
    }
    try {
        writeOptionFile(m_connection);
        m_ownsOptionFile = true;
    } catch (const db::AppError& e) {
        m_outcome.error = e.text();
        return false;
    }
    m_process = new QProcess(this);
    m_process->setProgram(m_file);
    m_process->setArguments(m_arguments);
    m_process->setWorkingDirectory(QFileInfo(m_file).absolutePath());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TERAVEL_CONFIG_DIR"), settingsFolder());
    m_process->setProcessEnvironment(env);
    // Standard input is empty, so a prompt inside the command file reads end of input instead of
    // waiting.
    m_process->setStandardInputFile(QProcess::nullDevice());
    connect(m_process, &QProcess::readyReadStandardOutput, this, [this] { readOutput(QProcess::StandardOutput); });
    connect(m_process, &QProcess::readyReadStandardError, this, [this] { readOutput(QProcess::StandardError); });
    connect(m_process, &QProcess::finished, this, &CommandRun::done);
    m_process->start();
    // QProcess emits no finished when the start fails, so done never runs and the option file is
    // released here.
    if (!m_process->waitForStarted(10000)) {
        m_outcome.error =
            QStringLiteral("%1 başlatılamadı: %2").arg(QDir::toNativeSeparators(m_file), m_process->errorString());
        releaseOptionFile();
        return false;
    }
    return true;
}

void CommandRun::readOutput(QProcess::ProcessChannel channel)
{
    const bool out = channel == QProcess::StandardOutput;
    // readAll reads the current read channel, so it is switched to the channel that signalled.
    m_process->setReadChannel(channel);
    // Index 0 keeps stdout's unfinished bytes and 1 keeps stderr's. Lines are cut on bytes before
    // decoding, which keeps multi-byte UTF-8 characters whole, since '\n' never occurs inside one.
    // With pending "50%\nkal", "50%" goes on and "kal" waits.
    QByteArray& pending = m_pending[out ? 0 : 1];
    pending += m_process->readAll();
    int nl;
    while ((nl = int(pending.indexOf('\n'))) >= 0) {
        takeLine(QString::fromUtf8(pending.left(nl)).trimmed(), out);
        pending.remove(0, nl + 1);
    }
}

void CommandRun::takeLine(const QString& line, bool fromStdout)
{
    if (line.isEmpty())
        return;
    if (fromStdout) {
        // The lines the shipped command files write for the program.
        static const QString written = QStringLiteral("yedek: ");
        static const QString restored = QStringLiteral("geri yüklendi: ");
        static const QString safety = QStringLiteral("güvenlik yedeği: ");
        // A recognised stdout line fills the Outcome and is not reported; when a prefix repeats,
        // the last line wins, so "yedek: /b/x.sql" sets file to "/b/x.sql".
        if (line.startsWith(written)) {
            m_outcome.file = line.mid(written.size());
            return;
        }
        if (line.startsWith(restored)) {
            m_outcome.file = line.mid(restored.size());
            return;
        }
        if (line.startsWith(safety)) {
            m_outcome.safetyDump = line.mid(safety.size());
            return;
        }
    }
    // Every other line, every stderr line included, is reported and kept as the last message that
    // done may use as the error.
    m_lastMessage = line;
    emit reported(line);
}

void CommandRun::done(int exitCode, QProcess::ExitStatus status)
{
    for (auto channel : {QProcess::StandardOutput, QProcess::StandardError}) {
        // A last read catches bytes the signals have not delivered yet, and each channel's
        // unterminated tail is passed on as a line; an empty tail is dropped by takeLine.
        readOutput(channel);
        QByteArray& rest = m_pending[channel == QProcess::StandardOutput ? 0 : 1];
        takeLine(QString::fromUtf8(rest).trimmed(), channel == QProcess::StandardOutput);
        rest.clear();
    }
    releaseOptionFile();
    m_outcome.ok = status == QProcess::NormalExit && exitCode == 0;
    if (!m_outcome.ok) {
        // A crash gets a fixed text; otherwise the command file's last message is used, and
        // failing that the exit code, so exit code 3 with no message gives the text with 3.
        if (status != QProcess::NormalExit)
            m_outcome.error = QStringLiteral("İşlem yarıda kesildi.");
        else if (!m_lastMessage.isEmpty())
            m_outcome.error = m_lastMessage;
        else
            m_outcome.error = QStringLiteral("İşlem %1 çıkış koduyla bitti.").arg(exitCode);
    }
    emit finished();
}

} // namespace backup
