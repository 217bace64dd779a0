/*
 * Brings the schema up to date while holding a server-side named lock. It makes sure
 * schema_version exists, reads the versions already recorded, then runs each unrecorded .sql file
 * of the folder in name order, one statement at a time. A script's version is recorded only after
 * its last statement succeeds, so a script that fails part-way is started again from its first
 * statement on the next run.
 */
#include "db/migrations.h"
#include "db/connection.h"
#include "db/errors.h"
#include "db/sqlscript.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlQuery>

namespace db {

MigrationResult applyMigrations(Connection& c, const QString& folder)
{
    MigrationResult result;
    // Two programs starting together must not run the same script twice.
    c.scalar(QStringLiteral("SELECT GET_LOCK('teravel_migrations', 120)"));
    // Releases the lock however the function leaves, by return or by exception; a failing release
    // is swallowed so it cannot replace an error already in flight.
    struct Unlock {
        Connection& c;
        ~Unlock()
        {
            try {
                c.scalar(QStringLiteral("SELECT RELEASE_LOCK('teravel_migrations')"));
            } catch (...) {
            }
        }
    } unlock{c};

    c.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS schema_version ("
                          " version INT NOT NULL PRIMARY KEY,"
                          " name VARCHAR(200) NOT NULL,"
                          " applied_at DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP"
                          ") ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_turkish_ci"));
    QSet<int> done;
    QSqlQuery q = c.exec(QStringLiteral("SELECT version FROM schema_version"));
    while (q.next())
        done.insert(q.value(0).toInt());

    QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        bool ok = false;
        // The version is the text before the first underscore: "0012_add_index.sql" gives 12. A
        // file whose prefix is not a number is skipped.
        const int version = file.section(QLatin1Char('_'), 0, 0).toInt(&ok);
        if (!ok || done.contains(version))
            continue;
        QFile f(dir.filePath(file));
        if (!f.open(QIODevice::ReadOnly))
            throw DataLayerError(QStringLiteral("Cannot read migration %1").arg(file));
        const QStringList statements = splitSqlScript(QString::fromUtf8(f.readAll()));
        for (const QString& s : statements) {
            try {
                c.exec(s);
            } catch (const ServerError& e) {
                throw ServerError(QStringLiteral("%1: %2\n%3").arg(file, e.text(), s.left(300)), e.code());
            }
        }
        c.exec(QStringLiteral("INSERT INTO schema_version (version, name) VALUES (?, ?)"), {version, file});
        result.applied << file;
    }
    return result;
}

} // namespace db
