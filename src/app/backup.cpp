#include "app/backup.h"

#include "db/errors.h"
#include "db/settings.h"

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

    QFile f(optionFilePath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw db::AppError(QStringLiteral("%1 yazılamadı: %2").arg(QDir::toNativeSeparators(f.fileName()), f.errorString()));
    // Owner only before the secret goes in, also when the file was there already.
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.write(text.toUtf8());
}

bool start(const QString& workingFolder, Command command, const db::ConnectionSettings& connection)
{
    if (workingFolder.isEmpty())
        return false;
    const QString path = workingFolder + commandFileName(command);
    if (!QFileInfo(path).isFile())
        return false;
    try {
        writeOptionFile(connection);
    } catch (const db::AppError&) {
        return false;
    }
    QProcess p;
    p.setProgram(path);
    p.setWorkingDirectory(QFileInfo(path).absolutePath());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TERAVEL_CONFIG_DIR"), settingsFolder());
    p.setProcessEnvironment(env);
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    return p.startDetached();
}

void writeFolderFiles(const QString& sourceFolder, const QString& targetFolder)
{
#ifndef Q_OS_WIN
    QDir().mkpath(settingsFolder());
#endif
    writeOneLine(sourceFolderFile(), sourceFolder);
    writeOneLine(targetFolderFile(), targetFolder);
}

} // namespace backup
