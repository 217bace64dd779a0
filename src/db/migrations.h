#pragma once
// Brings a database's schema up to date from the ordered migration scripts built into the
// program (sql/migrations/NNNN_name.sql). Each applied script is recorded in schema_version,
// so applying again changes nothing.
#include <QString>
#include <QStringList>

namespace db {

class Connection;

struct MigrationResult {
    QStringList applied;   // the scripts run this time, in order
};

// Throws ServerError naming the script and statement that failed.
MigrationResult applyMigrations(Connection& connection, const QString& folder = QStringLiteral(":/migrations"));

} // namespace db
