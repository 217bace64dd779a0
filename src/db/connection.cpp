#include "db/connection.h"
#include "db/errors.h"

#include <QSqlError>
#include <QThread>

namespace db {

namespace {
Connection* g_main = nullptr;

bool isReadOnlyStatement(const QString& sql)
{
    const QString head = sql.trimmed().left(8).toUpper();
    return head.startsWith(QLatin1String("SELECT")) || head.startsWith(QLatin1String("SHOW"))
        || head.startsWith(QLatin1String("SET ")) || head.startsWith(QLatin1String("WITH"));
}
} // namespace

bool isConnectionLost(const QString& nativeCode)
{
    // 2002/2003: cannot connect, 2006: server has gone away, 2013: lost during a query,
    // 2055: lost at reading, 4031: disconnected by the server for inactivity.
    static const QStringList codes = {QStringLiteral("2002"), QStringLiteral("2003"), QStringLiteral("2006"),
                                      QStringLiteral("2013"), QStringLiteral("2055"), QStringLiteral("4031")};
    return codes.contains(nativeCode);
}

Connection::Connection(QString name) : m_name(std::move(name)) {}

Connection::~Connection()
{
    if (g_main == this)
        g_main = nullptr;
    close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

Connection* Connection::main() { return g_main; }
void Connection::setMain(Connection* c) { g_main = c; }

QSqlDatabase Connection::database() const { return QSqlDatabase::database(m_name, false); }

bool Connection::isOpen() const { return QSqlDatabase::contains(m_name) && database().isOpen(); }

bool Connection::open(const ConnectionSettings& settings, QString* error)
{
    m_settings = settings;
    if (!g_main)
        g_main = this;
    return connectNow(error);
}

bool Connection::connectNow(QString* error)
{
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
    d.setDatabaseName(m_settings.database);
    d.setUserName(m_settings.user);
    d.setPassword(m_settings.password);
    QStringList options;
    options << QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(m_settings.connectTimeoutSeconds)
            << QStringLiteral("CLIENT_FOUND_ROWS=1");
    if (!m_settings.socket.isEmpty()) {
        options << QStringLiteral("UNIX_SOCKET=") + m_settings.socket;
        d.setHostName(QStringLiteral("localhost"));
    } else {
        d.setHostName(m_settings.host);
        d.setPort(m_settings.port);
    }
    d.setConnectOptions(options.join(QLatin1Char(';')));
    if (!d.open()) {
        if (error)
            *error = d.lastError().text();
        return false;
    }
    // Qt sends a plain SET NAMES utf8mb4; the collation decides how Turkish letters compare.
    QSqlQuery q(d);
    if (!q.exec(QStringLiteral("SET NAMES utf8mb4 COLLATE utf8mb4_turkish_ci"))) {
        if (error)
            *error = q.lastError().text();
        d.close();
        return false;
    }
    ++m_generation;
    m_inTransaction = false;
    return true;
}

void Connection::close()
{
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::database(m_name, false).close();
}

bool Connection::reconnect()
{
    QString ignored;
    return connectNow(&ignored);
}

QSqlQuery Connection::exec(const QString& sql, const QVariantList& params)
{
    for (int attempt = 0;; ++attempt) {
        if (!isOpen() && !reconnect())
            throw ConnectionLostError(QStringLiteral("Veritabanı sunucusuna bağlanılamıyor."), 2002);
        QSqlQuery q(database());
        q.setForwardOnly(true);
        // Without values the statement is sent as it is (one round trip); with values it is
        // prepared on the server and the values travel separately, never inside the text.
        bool prepared = true;
        bool ok = false;
        if (params.isEmpty()) {
            ok = q.exec(sql);
        } else if ((prepared = q.prepare(sql))) {
            for (const QVariant& p : params)
                q.addBindValue(p);
            ok = q.exec();
        }
        if (ok)
            return q;
        const QSqlError err = q.lastError();
        const QString code = err.nativeErrorCode();
        if (!isConnectionLost(code))
            throw ServerError(err.databaseText().isEmpty() ? err.text() : err.databaseText(), code.toInt());
        // The connection is gone. A statement that never reached the server (it failed at
        // prepare time, or the server was already gone) or that only reads is safe to run again.
        const bool wasInTransaction = m_inTransaction;
        const bool reached = prepared && code == QLatin1String("2013");
        const bool retry = attempt == 0 && !wasInTransaction && (!reached || isReadOnlyStatement(sql));
        const bool back = reconnect();
        if (retry && back)
            continue;
        if (back)
            throw ConnectionLostError(QStringLiteral("Veritabanı bağlantısı koptu ve yeniden kuruldu; "
                                                     "son işlem kaydedilmemiş olabilir, lütfen tekrar deneyin."),
                                      code.toInt());
        throw ConnectionLostError(QStringLiteral("Veritabanı sunucusuna bağlanılamıyor: ") + err.text(),
                                  code.toInt());
    }
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params)
{
    QSqlQuery q = exec(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

int Connection::execute(const QString& sql, const QVariantList& params)
{
    return exec(sql, params).numRowsAffected();
}

void Connection::transaction()
{
    exec(QStringLiteral("START TRANSACTION"));
    m_inTransaction = true;
}

void Connection::commit()
{
    m_inTransaction = false;
    exec(QStringLiteral("COMMIT"));
}

void Connection::rollback()
{
    m_inTransaction = false;
    if (isOpen()) {
        QSqlQuery q(database());
        q.exec(QStringLiteral("ROLLBACK"));
    }
}

} // namespace db
