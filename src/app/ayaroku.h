#pragma once
// Applying the stored connection settings at start-up: asks for settings when none are stored,
// opens the connection, and on failure shows the settings screen once more and tries a second
// time. Returns true when the connection is open; false means the program cannot go on.
#include <QString>
#include <functional>

namespace db {
class Connection;
}
namespace screen {
class Messages;
class ErrorHandler;
} // namespace screen

// showSettingsScreen shows the connection settings screen modally (the operator may save or
// leave it). database is the name the connection always uses.
bool AyarOku(db::Connection& connection, screen::Messages& messages, screen::ErrorHandler& errors,
             const std::function<void()>& showSettingsScreen, const QString& database = QStringLiteral("teravel"));
