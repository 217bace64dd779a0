// The floor of the start-up benchmarks: a bare Qt program that creates its application object,
// opens a QMYSQL connection and exits (0 when the connection opened).
//   teravel_startup SOCKET DATABASE
// The program's side is the program itself: `teravel --quit-at-login`.
#include <QApplication>
#include <QSqlDatabase>
#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: teravel_startup SOCKET DATABASE\n");
        return 2;
    }
    const QString socket = QString::fromLocal8Bit(argv[1]);
    const QString database = QString::fromLocal8Bit(argv[2]);
    QApplication app(argc, argv);
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"));
    d.setHostName(QStringLiteral("localhost"));
    d.setUserName(QStringLiteral("root"));
    d.setDatabaseName(database);
    d.setConnectOptions(QStringLiteral("UNIX_SOCKET=") + socket);
    return d.open() ? 0 : 1;
}
