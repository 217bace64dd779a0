#pragma once
// Backup and restore: the program only starts the business's own command files, kept in the
// working folder (parametreler.calismayolu), and records the folders the backup folder screen
// chooses. The command files reach the database through a client option file that the program
// writes, readable by its owner only, just before it starts them: no password ever travels on a
// command line.
#include "db/connection.h"

#include <QString>

namespace backup {

enum class Command { Backup, Restore };

// The command file's name: "YedekAlma_Teravel" / "YedegiGeriYukleme_Teravel" with ".bat" on
// Windows and ".sh" elsewhere.
QString commandFileName(Command command);

// Starts workingFolder + the command file's name, joined as they are (the working folder must
// end with a path separator), detached and not waited for. Writes the option file first.
// Returns false when the file could not be started (a missing file, an empty folder); the
// caller reports nothing.
bool start(const QString& workingFolder, Command command, const db::ConnectionSettings& connection);

// The folder that holds the program's settings file: the option file and the folder files go
// there (on Windows the folder files go to the root of drive C, where the command files look).
QString settingsFolder();
QString optionFilePath();
QString sourceFolderFile();   // kaynakpath.txt
QString targetFolderFile();   // hedefpath.txt

// Writes the client option file ([client] with the connection's values, and the database name
// in a group no client reads) for the command files. Throws db::AppError when it cannot.
void writeOptionFile(const db::ConnectionSettings& connection);

// Writes each folder into its file as one line, source first; throws db::AppError naming the
// file that could not be written (then the target file is not written).
void writeFolderFiles(const QString& sourceFolder, const QString& targetFolder);

} // namespace backup
