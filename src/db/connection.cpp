#include "db/connection.h"
#include "db/errors.h"

#include <QElapsedTimer>
#include <QSqlError>

namespace db {

namespace {
Connection* g_main = nullptr;

bool isReadOnlyStatement(const QString& sql)
{
    const QString head = sql.trimmed().left(8).toUpper();
    return head.startsWith(QLatin1String("SELECT")) || head.startsWith(QLatin1String("SHOW"))
        || head.startsWith(QLatin1String("SET ")) || head.startsWith(QLatin1String("WITH"));
}

QString cannotConnectText(const QString& detail)
{
    QString text = QStringLiteral("Veritabanı sunucusuna bağlanılamıyor.");
    if (!detail.trimmed().isEmpty())
        text += QLatin1Char(' ') + detail.trimmed();
    return text;
}

QString unknownOutcomeText()
{
    return QStringLiteral("Veritabanı bağlantısı işlem sırasında koptu; son kaydın yazılıp yazılmadığı bilinmiyor. "
                          "Aynı kaydı yeniden girmeden önce listeyi yenileyip kontrol edin.");
}

QString transactionLostText()
{
    return QStringLiteral("Veritabanı bağlantısı işlem sırasında koptu; işlem kaydedilmedi.");
}

QString timeoutText(int seconds, bool unknown)
{
    QString text = QStringLiteral("Veritabanı sunucusu %1 saniye içinde yanıt vermedi; işlem yarıda bırakıldı. "
                                  "Sunucuyu ve ağ bağlantısını kontrol edin.")
                       .arg(seconds);
    if (unknown)
        text += QStringLiteral(" Son kaydın yazılıp yazılmadığı bilinmiyor; yeniden girmeden önce listeyi yenileyip "
                               "kontrol edin.");
    return text;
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
    m_prepared.clear();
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
    m_prepared.clear(); // gone with the connection on the server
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
    if (m_settings.readTimeoutSeconds > 0)
        options << QStringLiteral("MYSQL_OPT_READ_TIMEOUT=%1").arg(m_settings.readTimeoutSeconds);
    if (m_settings.writeTimeoutSeconds > 0)
        options << QStringLiteral("MYSQL_OPT_WRITE_TIMEOUT=%1").arg(m_settings.writeTimeoutSeconds);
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
    return true;
}

void Connection::close()
{
    m_prepared.clear();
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
    QSqlQuery q;
    run(sql, params, &q);
    return q;
}

QSqlQuery& Connection::execPrepared(const QString& sql, const QVariantList& params)
{
    return run(sql, params, nullptr);
}

QSqlQuery& Connection::run(const QString& sql, const QVariantList& params, QSqlQuery* fresh)
{
    // A transaction whose connection broke is over on the server; nothing more of it may run,
    // least of all on a new connection where it would be stored on its own.
    if (m_transactionLost)
        throw ConnectionLostError(transactionLostText(), 2013);
    for (int attempt = 0;; ++attempt) {
        if (!isOpen()) {
            if (m_inTransaction) {
                m_transactionLost = true;
                throw ConnectionLostError(transactionLostText(), 2006);
            }
            QString error;
            if (!connectNow(&error))
                throw ConnectionLostError(cannotConnectText(error), 2002);
        }
        QElapsedTimer timer;
        timer.start();
        // Without values the statement is sent as it is (one round trip); with values it is
        // prepared on the server and the values travel separately, never inside the text.
        bool prepared = true;
        bool ok = false;
        QSqlQuery* q = fresh;
        bool kept = false;
        if (fresh) {
            *fresh = QSqlQuery(database());
        } else {
            auto [it, added] = m_prepared.try_emplace(sql, database());
            q = &it->second;
            kept = !added;
        }
        if (!kept)
            q->setForwardOnly(true);
        if (params.isEmpty() && fresh) {
            ok = q->exec(sql);
        } else if (kept || (prepared = q->prepare(sql))) {
            for (int i = 0; i < params.size(); ++i)
                q->bindValue(i, params[i]);
            ok = q->exec();
        }
        if (ok)
            return *q;
        const QSqlError err = q->lastError();
        if (!fresh)
            m_prepared.erase(sql); // prepared again next time
        const QString code = err.nativeErrorCode();
        if (!isConnectionLost(code))
            throw ServerError(err.databaseText().isEmpty() ? err.text() : err.databaseText(), code.toInt());
        // The connection is gone. A statement that failed at prepare time, or found the server
        // already gone, never reached it; one lost while the server had it may have run.
        const bool reached = prepared && (code == QLatin1String("2013") || code == QLatin1String("4031"));
        const bool readOnly = isReadOnlyStatement(sql);
        const bool unknown = reached && !readOnly && !m_inTransaction;
        const int waited = std::min(m_settings.readTimeoutSeconds, m_settings.writeTimeoutSeconds);
        if (code == QLatin1String("2013") && waited > 0 && timer.elapsed() >= waited * 1000 - 500) {
            // The server did not answer in time: it hangs, so it is not asked again now. The
            // next statement connects afresh.
            close();
            if (m_inTransaction)
                m_transactionLost = true;
            throw ConnectionLostError(timeoutText(waited, unknown), code.toInt(), unknown);
        }
        if (m_inTransaction) {
            // The server rolled the transaction back when the connection broke.
            m_transactionLost = true;
            close();
            throw ConnectionLostError(transactionLostText(), code.toInt());
        }
        QString error;
        const bool back = connectNow(&error);
        if (back && attempt == 0 && (!reached || readOnly))
            continue;
        if (!back)
            throw ConnectionLostError(unknown ? unknownOutcomeText() : cannotConnectText(error), code.toInt(), unknown);
        throw ConnectionLostError(unknown ? unknownOutcomeText() : transactionLostText(), code.toInt(), unknown);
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
    if (m_inTransaction)
        throw DataLayerError(QStringLiteral("Bir işlem sürerken içinde ikinci bir işlem başlatılamaz."));
    exec(QStringLiteral("START TRANSACTION"));
    m_inTransaction = true;
    m_transactionLost = false;
}

void Connection::commit()
{
    if (!m_inTransaction) {
        exec(QStringLiteral("COMMIT"));
        return;
    }
    if (m_transactionLost) {
        m_inTransaction = m_transactionLost = false;
        throw ConnectionLostError(transactionLostText(), 2013);
    }
    // Still inside the transaction while COMMIT travels: if the connection breaks now, exec must
    // not send it again on a new connection (where it would commit nothing and report success).
    try {
        exec(QStringLiteral("COMMIT"));
    } catch (const ConnectionLostError& e) {
        m_inTransaction = m_transactionLost = false;
        throw ConnectionLostError(
            QStringLiteral("Veritabanı bağlantısı kayıt onaylanırken koptu; işlemin kaydedilip kaydedilmediği "
                           "bilinmiyor. Yeniden girmeden önce listeyi yenileyip kontrol edin."),
            e.code(), true);
    } catch (...) {
        // The server refused the commit (a conflict): the transaction is over, nothing stored.
        m_inTransaction = m_transactionLost = false;
        throw;
    }
    m_inTransaction = false;
}

void Connection::rollback()
{
    const bool lost = m_transactionLost;
    m_inTransaction = m_transactionLost = false;
    if (!lost && isOpen()) {
        QSqlQuery q(database());
        q.exec(QStringLiteral("ROLLBACK"));
    }
}

Transaction::Transaction(Connection& connection) : m_connection(connection)
{
    m_connection.transaction();
}

Transaction::~Transaction()
{
    if (!m_done)
        m_connection.rollback();
}

void Transaction::commit()
{
    if (m_done)
        throw DataLayerError(QStringLiteral("Bu işlem zaten onaylandı."));
    m_done = true; // whatever happens now, the destructor has nothing left to roll back
    m_connection.commit();
}

} // namespace db
