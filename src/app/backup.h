#pragma once
// Backup and restore: the program runs the business's own command files, kept in the working
// folder (parametreler.calismayolu), shows what they report and their outcome, and records the
// folders the backup folder screen chooses. The command files reach the database through a
// client option file, readable by its owner only, that exists only while one of them runs: no
// password ever travels on a command line or stays on disk.
#include "db/connection.h"

#include <QDateTime>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace backup {

enum class Command { Backup, Restore };

// The command file's name: "YedekAlma_Teravel" / "YedegiGeriYukleme_Teravel" with ".bat" on
// Windows and ".sh" elsewhere.
QString commandFileName(Command command);
// workingFolder + the command file's name, joined as they are (the working folder must end with
// a path separator); empty when the folder is empty.
QString commandFilePath(const QString& workingFolder, Command command);

// The folder that holds the program's settings file: the option file and the folder files go
// there (on Windows the folder files go to the root of drive C, where the command files look).
QString settingsFolder();
QString optionFilePath();
QString sourceFolderFile();   // kaynakpath.txt
QString targetFolderFile();   // hedefpath.txt

// Writes the client option file ([client] with the connection's values, and the database name
// in a group no client reads) for the command files. Throws db::AppError when it cannot.
void writeOptionFile(const db::ConnectionSettings& connection);
void removeOptionFile();

// Writes each folder into its file as one line, source first; throws db::AppError naming the
// file that could not be written (then the target file is not written).
void writeFolderFiles(const QString& sourceFolder, const QString& targetFolder);

// The dump a restore loads, chosen as the shipped restore file chooses when given none: the
// source of the folder screen when it is a file, else the newest dump (*.sql) in the source
// folder, else the newest in the target folder or, without one, in "yedekler" beside the
// restore file. Empty when there is none.
QString dumpToRestore(const QString& restoreFile);

// What a command file reported at its end.
struct Outcome {
    bool ok = false;
    // The dump written (backup) or loaded (restore), as the command file named it.
    QString file;
    // The dump of the data as it was before a restore.
    QString safetyDump;
    // What went wrong, in the command file's own words (its last message), or why it did not start.
    QString error;
};

// One run of a command file: writes the option file, starts the file (with `arguments`),
// passes on each line it reports, and removes the option file when it ends.
class CommandRun : public QObject {
    Q_OBJECT
public:
    CommandRun(QString commandFile, QStringList arguments, db::ConnectionSettings connection, QObject* parent = nullptr);
    ~CommandRun() override;

    // False when it could not start (outcome() says why; finished is not emitted).
    bool start();
    bool isRunning() const;
    const Outcome& outcome() const { return m_outcome; }

signals:
    // A line the command file wrote (progress, messages).
    void reported(const QString& line);
    void finished();

private:
    void readOutput(QProcess::ProcessChannel channel);
    void takeLine(const QString& line, bool fromStdout);
    void done(int exitCode, QProcess::ExitStatus status);
    void releaseOptionFile();

    QString m_file;
    QStringList m_arguments;
    db::ConnectionSettings m_connection;
    QProcess* m_process = nullptr;
    QByteArray m_pending[2];
    QString m_lastMessage;
    bool m_ownsOptionFile = false;
    Outcome m_outcome;
};

} // namespace backup
