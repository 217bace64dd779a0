#pragma once
// Test support: every test executable works on a fresh database of its own, built from the
// migrations on the throwaway server that ./test starts (TERAVEL_TEST_SOCKET), and dropped
// when the test ends. Settings go to a temporary folder, never to the user's own.
#include "db/connection.h"

#include <QStringList>

namespace testsupport {

// Opens (once per process) the program's main connection on a fresh migrated database.
db::Connection& database();
// The settings to open further connections to the same database (as another desk would).
db::ConnectionSettings settings();
// Empties the given tables (foreign-key checks off while doing it).
void clearTables(const QStringList& tables);
// Points QSettings at a temporary folder for the rest of the process.
void isolateSettings();

} // namespace testsupport
