#pragma once
// The program's one database connection, and the single place statements are run through:
// every statement takes its values as bound parameters, and a connection lost under the program
// is re-established (with the connection's character set and collation set again). A server that
// stops answering ends a statement after the read or write timeout. Several statements that
// belong together run in one Transaction.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <map>

namespace db {

struct ConnectionSettings {
    QString host = QStringLiteral("localhost");
    int port = 3306;
    QString user;
    QString password;
    QString database = QStringLiteral("teravel");
    QString socket;          // a Unix socket path; when set, host and port are not used
    int connectTimeoutSeconds = 5;
    // How long a statement waits for the server to take it or to answer before it is given up;
    // 0 waits as long as it takes (migrations and bulk loads, never the desk program).
    int readTimeoutSeconds = 15;
    int writeTimeoutSeconds = 15;
};

class Connection {
public:
    // name is the Qt connection name; the program's own connection is "VTBaglantisi".
    explicit Connection(QString name = QStringLiteral("VTBaglantisi"));
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The connection every screen uses unless told otherwise; set by whoever opens it first.
    // A static on purpose: every data set of every screen falls back to it, and handing the
    // connection through each screen's constructor would change every screen for no gain. Only
    // the window's thread uses it; the call logger opens a connection of its own.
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
    // cannot be reached or does not answer in time. Outside a transaction, a statement that never
    // reached the server, or only reads, is run again once after reconnecting; a write that
    // reached it raises ConnectionLostError with outcomeUnknown(). Inside a transaction nothing is
    // run again: the transaction is lost, and every statement until rollback() raises
    // ConnectionLostError.
    QSqlQuery exec(const QString& sql, const QVariantList& params = {});
    // As exec(), for a statement this connection runs over and over (the call logger's): it is
    // prepared on the server the first time and kept, so each later run is one round trip. A
    // reconnect prepares it again. The query returned is the kept one: read it before the same
    // text runs again.
    QSqlQuery& execPrepared(const QString& sql, const QVariantList& params);
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    // Runs a statement for its effect and returns the number of rows it matched.
    int execute(const QString& sql, const QVariantList& params = {});

    // Prefer the Transaction guard below. transaction() refuses to start a second transaction
    // inside one (DataLayerError). commit() sends COMMIT once, never again: when the connection
    // breaks at that moment it raises ConnectionLostError with outcomeUnknown(); when it broke
    // earlier in the transaction, ConnectionLostError (nothing was stored). rollback() never throws.
    void transaction();
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    // Increases each time the connection is re-established; prepared statements older than
    // the current generation are gone on the server.
    int generation() const { return m_generation; }

private:
    bool reconnect();
    bool connectNow(QString* error);
    // Runs the statement in fresh, or (keep) in the one kept for its text, and returns that one.
    QSqlQuery& run(const QString& sql, const QVariantList& params, QSqlQuery* fresh);

    QString m_name;
    ConnectionSettings m_settings;
    int m_generation = 0;
    bool m_inTransaction = false;
    bool m_transactionLost = false; // the connection broke inside the transaction
    std::map<QString, QSqlQuery> m_prepared; // execPrepared's statements, on the current connection
};

// A transaction for as long as the guard lives: begun in the constructor, rolled back in the
// destructor unless commit() succeeded.
//
//   db::Transaction t(*connection);
//   connection->execute("DELETE FROM siparis_detay WHERE SiparisNo = ?", {no});
//   header.remove();
//   t.commit();   // ConnectionLostError::outcomeUnknown(): re-read, never send it again
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    bool isCommitted() const { return m_done; }

private:
    Connection& m_connection;
    bool m_done = false;
};

// Is this error code one of the client library's "the connection is gone" codes?
bool isConnectionLost(const QString& nativeCode);

} // namespace db
