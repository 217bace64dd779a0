#pragma once
// Commands the program carries out without opening a window (used by set-up scripts):
//   --migrate                      bring the configured database's schema up to date
//   --has-settings                 exit 0 when connection settings are stored
//   --write-settings HOST PORT USER   store connection settings; password on standard input
//   --add-user NAME                add a login user; password on standard input
//   --first-user                   add the default login user when there is no user yet
//   --call NUMBER                  hand a call to the running program, as if the caller-ID unit reported it
#include <QStringList>
#include <optional>

// Whether the first argument names one of the commands above (read before any application
// object exists, so that starting the program makes none it does not need).
bool isCommand(const char* firstArgument);
// Returns the exit code when the arguments name a command, nothing otherwise.
std::optional<int> runCommandLine(const QStringList& arguments);
