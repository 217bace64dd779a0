// Start-up to an open connection, timed from outside by teravel_bench:
//   teravel_startup --bare SOCKET DATABASE      a bare Qt program: application object, QMYSQL
//                                               connection opened, exit
//   teravel_startup --program SOCKET DATABASE   the program's own path as far as it goes today:
//                                               command-line check, application object, stored
//                                               settings, db::Connection opened (character set
//                                               and collation set), exit
// Exits 0 when the connection opened.
#include "db/connection.h"
#include "db/settings.h"

#include <QApplication>
#include <QSqlDatabase>
#include <cstdio>
#include <cstring>

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: teravel_startup --bare|--program SOCKET DATABASE\n");
        return 2;
    }
    const bool bare = std::strcmp(argv[1], "--bare") == 0;
    const QString socket = QString::fromLocal8Bit(argv[2]);
    const QString database = QString::fromLocal8Bit(argv[3]);
    if (bare) {
        QApplication app(argc, argv);
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"));
        d.setHostName(QStringLiteral("localhost"));
        d.setUserName(QStringLiteral("root"));
        d.setDatabaseName(database);
        d.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + socket);
        return d.open() ? 0 : 1;
    }
    {
        // The program first looks at its command line without a window.
        QCoreApplication core(argc, argv);
        (void)core.arguments();
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("QOR Yardımcı Programı"));
    // The stored settings name the server; the benchmark picks the database.
    db::ConnectionSettings s = db::Settings::connection();
    s.socket = socket;
    s.user = QStringLiteral("root");
    s.password.clear();
    s.database = database;
    db::Connection connection;
    return connection.open(s) ? 0 : 1;
}
