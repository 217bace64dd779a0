/*
 * Carries out the set-up commands without opening a window. isCommand matches the first argument
 * against a fixed list before any application object exists, and runCommandLine dispatches on the
 * argument list's second element. Exit codes are 0 for success, 1 for failure (including any
 * db::AppError thrown on the way) and 2 for wrong usage; arguments that name no command give
 * nothing back.
 */
#include "app/cli.h"

#include "calls/callerid/calleridcall.h"
#include "calls/callerid/localcallclient.h"
#include "db/connection.h"
#include "db/errors.h"
#include "db/migrations.h"
#include "app/loginsettings.h"
#include "db/settings.h"
#include "db/users.h"

#include <QTextStream>
#include <cstdio>
#include <cstring>

namespace {

QTextStream& out()
{
    // One stream per standard channel, made on first use; Qt::endl flushes it after each message.
    static QTextStream s(stdout);
    return s;
}
QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

// Passwords come in as one line on standard input, so they never appear among the process's
// arguments.
QString readSecretLine()
{
    QTextStream in(stdin);
    return in.readLine();
}

bool connect(db::Connection& c, int timeoutSeconds = -1)
{
    QString error;
    db::ConnectionSettings settings = db::Settings::connection();
    // A negative timeout keeps the stored read and write timeouts; zero or more replaces both.
    if (timeoutSeconds >= 0)
        settings.readTimeoutSeconds = settings.writeTimeoutSeconds = timeoutSeconds;
    if (!c.open(settings, &error)) {
        err() << "Cannot connect to the database: " << error << Qt::endl;
        return false;
    }
    return true;
}

} // namespace

bool isCommand(const char* firstArgument)
{
    static const char* const commands[] = {"--has-settings", "--write-settings", "--call",
                                           "--migrate",      "--add-user",       "--first-user"};
    // A null pointer, which argv[1] is when the program got no arguments, names no command.
    if (!firstArgument)
        return false;
    for (const char* c : commands)
        if (std::strcmp(firstArgument, c) == 0)
            return true;
    return false;
}

std::optional<int> runCommandLine(const QStringList& args)
{
    if (args.size() < 2)
        return std::nullopt;
    const QString cmd = args.at(1);
    try {
        if (cmd == QLatin1String("--has-settings"))
            return db::Settings::hasConnection() ? 0 : 1;
        if (cmd == QLatin1String("--write-settings")) {
            // Exactly five elements: program, command, host, port and user.
            if (args.size() != 5) {
                err() << "usage: teravel --write-settings HOST PORT USER  (password on standard input)" << Qt::endl;
                return 2;
            }
            // A port that is not a number is stored as 0, since toInt gives 0 when it fails.
            db::Settings::storeConnection(args[2], args[3].toInt(), args[4], readSecretLine());
            return 0;
        }
        if (cmd == QLatin1String("--call")) {
            if (args.size() != 3) {
                err() << "usage: teravel --call NUMBER" << Qt::endl;
                return 2;
            }
            // The number is checked as a caller-ID field is read, so text that is not a number
            // never reaches the running program.
            if (calls::readNumberField(args[2].toUtf8(), nullptr) == calls::NumberStatus::Unavailable) {
                err() << "Not a telephone number: " << args[2] << Qt::endl;
                return 2;
            }
            QString error;
            if (!calls::sendLocalCall(args[2], &error)) {
                err() << error << Qt::endl;
                return 1;
            }
            out() << "call from " << args[2] << " handed to the running program" << Qt::endl;
            return 0;
        }
        if (cmd == QLatin1String("--migrate")) {
            db::Connection c;
            // A migration may rebuild a large table: it waits for the server as long as it takes.
            if (!connect(c, 0))
                return 1;
            const auto r = db::applyMigrations(c);
            for (const QString& f : r.applied)
                out() << "applied " << f << Qt::endl;
            if (r.applied.isEmpty())
                out() << "schema is up to date" << Qt::endl;
            return 0;
        }
        if (cmd == QLatin1String("--add-user")) {
            if (args.size() != 3) {
                err() << "usage: teravel --add-user NAME  (password on standard input)" << Qt::endl;
                return 2;
            }
            db::Connection c;
            if (!connect(c))
                return 1;
            const QString password = readSecretLine();
            if (!db::addUser(c, args[2], password)) {
                err() << "A user with this name exists already." << Qt::endl;
                return 1;
            }
            return 0;
        }
        if (cmd == QLatin1String("--first-user")) {
            db::Connection c;
            if (!connect(c))
                return 1;
            // Only an empty user table gets the default user, so running this again changes
            // nothing and still exits 0.
            if (db::userCount(c) == 0) {
                const QString name = shell::loginSetting::defaultUser.value();
                const QString password = shell::loginSetting::defaultPassword.value();
                db::addUser(c, name, password);
                out() << "added the first user " << name << Qt::endl;
            }
            return 0;
        }
    } catch (const db::AppError& e) {
        err() << e.text() << Qt::endl;
        return 1;
    }
    // An argument that matches no command gives nothing back, as too few arguments do.
    return std::nullopt;
}
