#pragma once
// The program's one database connection, and the single place statements are run through:
// every statement takes its values as bound parameters, and a connection lost under the program
// is re-established (with the connection's character set and collation set again).
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

namespace db {

struct ConnectionSettings {
    QString host = QStringLiteral("localhost");
    int port = 3306;
    QString user;
    QString password;
    QString database = QStringLiteral("teravel");
    QString socket;          // a Unix socket path; when set, host and port are not used
    int connectTimeoutSeconds = 5;
};

class Connection {
public:
    // name is the Qt connection name; the program's own connection is "VTBaglantisi".
    explicit Connection(QString name = QStringLiteral("VTBaglantisi"));
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The connection every screen uses unless told otherwise; set by whoever opens it first.
    static Connection* main();
    static void setMain(Connection* c);

    // Opens the connection. On failure returns false and sets *error to the server's text.
    bool open(const ConnectionSettings& settings, QString* error = nullptr);
    void close();
    bool isOpen() const;
    const ConnectionSettings& settings() const { return m_settings; }
    QSqlDatabase database() const;

    // Runs one statement with bound parameters and returns the executed query.
    // Throws ServerError for the server's refusals and ConnectionLostError when the server
    // cannot be reached; a statement that never reached the server is retried once after
    // reconnecting.
    QSqlQuery exec(const QString& sql, const QVariantList& params = {});
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Runs a statement for its effect and returns the number of rows it matched.
    int execute(const QString& sql, const QVariantList& params = {});

    void transaction();
    void commit();
    void rollback();

    // Increases each time the connection is re-established; prepared statements older than
    // the current generation are gone on the server.
    int generation() const { return m_generation; }

private:
    bool reconnect();
    bool connectNow(QString* error);

    QString m_name;
    ConnectionSettings m_settings;
    int m_generation = 0;
    bool m_inTransaction = false;
};

// Is this error code one of the client library's "the connection is gone" codes?
bool isConnectionLost(const QString& nativeCode);

} // namespace db
