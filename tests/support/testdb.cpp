/*
 * Creates, once per test process, a uniquely named database on the test server, opens the
 * program's main connection to it and runs the migrations on it. The file-scope settings and
 * connection pointer are shared by every function here. database() is the entry point, and
 * settings() and clearTables() call it themselves. It registers dropDatabase as a post routine, so
 * the connection is deleted and the database dropped when the QCoreApplication is torn down. Any
 * setup failure prints to stderr and ends the whole process instead of failing one test.
 */
#include "testdb.h"

#include "db/migrations.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace testsupport {

namespace {

// Holds the server settings, plus the generated database name once database() has run;
// dropDatabase reads that name.
db::ConnectionSettings g_settings;
db::Connection* g_connection = nullptr;

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "test database: %s\n", qPrintable(what));
    std::exit(1);
}

db::ConnectionSettings serverSettings()
{
    db::ConnectionSettings s;
    s.socket = qEnvironmentVariable("TERAVEL_TEST_SOCKET");
    if (s.socket.isEmpty())
        fail(QStringLiteral("TERAVEL_TEST_SOCKET is not set; run the tests with ./test"));
    s.user = QStringLiteral("root");
    // An empty database name leaves the admin connections unbound, which they must be to create or
    // drop the test database.
    s.database = QString();
    return s;
}

void dropDatabase()
{
    // The main connection is deleted and the pointer reset before dropping, so a later database()
    // call would not reuse a deleted object.
    if (g_connection) {
        delete g_connection;
        g_connection = nullptr;
    }
    db::Connection admin(QStringLiteral("testsupport-drop"));
    // If the server cannot be reached the drop is skipped without any message.
    if (admin.open(serverSettings()))
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(g_settings.database));
}

} // namespace

db::Connection& database()
{
    if (g_connection)
        return *g_connection;
    g_settings = serverSettings();
    // Example: application "tst-customertext" with draw 48213 gives t_tst_customertext_48213; the
    // name is cut to 30 characters and hyphens become underscores.
    const QString name = QStringLiteral("t_%1_%2")
                             .arg(QCoreApplication::applicationName().left(30).replace(QLatin1Char('-'), QLatin1Char('_')))
                             .arg(QRandomGenerator::global()->generate() % 1000000);
    {
        // The admin connection lives only inside this block, so it is closed before the main
        // connection opens.
        db::Connection admin(QStringLiteral("testsupport-create"));
        QString error;
        if (!admin.open(g_settings, &error))
            fail(error);
        // The result of CREATE is not checked here; a failure surfaces when the main connection
        // below cannot open the database.
        admin.exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_turkish_ci").arg(name));
    }
    g_settings.database = name;
    g_connection = new db::Connection();
    QString error;
    if (!g_connection->open(g_settings, &error))
        fail(error);
    db::Connection::setMain(g_connection);
    try {
        db::applyMigrations(*g_connection);
    } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));
    }
    // Runs dropDatabase when the QCoreApplication is destroyed, and only after setup has
    // succeeded.
    qAddPostRoutine(dropDatabase);
    return *g_connection;
}

db::ConnectionSettings settings()
{
    // Called only for its side effect: it makes sure g_settings already carries the test database
    // name.
    database();
    return g_settings;
}

void clearTables(const QStringList& tables)
{
    db::Connection& c = database();
    // With checks off the tables can be emptied in any order; they are switched back on for the
    // same session afterwards.
    c.exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
    for (const QString& t : tables)
        c.exec(QStringLiteral("DELETE FROM `%1`").arg(t));
    c.exec(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
}

void isolateSettings()
{
    // Static, so the folder lives for the whole process and is removed at normal exit.
    static QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path());
}

} // namespace testsupport
