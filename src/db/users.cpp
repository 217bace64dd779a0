#include "db/users.h"
#include "db/connection.h"
#include "db/errors.h"

#include <QSqlQuery>
#include <sodium.h>

namespace db {

namespace {

bool isHash(const QString& stored) { return stored.startsWith(QLatin1String("$argon2")); }

// How many characters the parola column holds (a table from an older installation may hold
// fewer than a hash needs), or -1 when the server does not say.
int passwordColumnWidth(Connection& c)
{
    const QVariant w = c.scalar(QStringLiteral(
        "SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS "
        "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'user' AND COLUMN_NAME = 'parola'"));
    return w.isNull() ? -1 : w.toInt();
}

// A hash for this password that the column can hold whole; a narrower column would cut it (or
// refuse it) and lock the user out.
QString storableHash(Connection& c, const QString& password)
{
    const QString hash = hashPassword(password);
    const int width = passwordColumnWidth(c);
    if (width >= 0 && hash.size() > width)
        throw AppError(QStringLiteral("Kullanıcı tablosunun parola alanı (%1 karakter) parolayı saklamaya yetmiyor; "
                                      "veritabanı güncellenmelidir.")
                           .arg(width));
    return hash;
}

} // namespace

QString hashPassword(const QString& password)
{
    if (sodium_init() < 0)
        throw AppError(QStringLiteral("libsodium could not be initialised"));
    const QByteArray pw = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pw.constData(), pw.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw AppError(QStringLiteral("Out of memory while hashing a password"));
    return QString::fromLatin1(out);
}

bool verifyPassword(const QString& stored, const QString& password)
{
    if (sodium_init() < 0)
        return false;
    const QByteArray s = stored.toLatin1();
    const QByteArray pw = password.toUtf8();
    return crypto_pwhash_str_verify(s.constData(), pw.constData(), pw.size()) == 0;
}

int loginUserId(Connection& c, const QString& name, const QString& password)
{
    // Several rows may carry the same name; any one whose password matches lets the user in.
    QSqlQuery q = c.exec(QStringLiteral("SELECT id, parola FROM `user` WHERE kodu = ? ORDER BY id"), {name});
    while (q.next()) {
        const int id = q.value(0).toInt();
        const QString stored = q.value(1).toString();
        if (isHash(stored)) {
            if (verifyPassword(stored, password))
                return id;
        } else if (stored == password) {
            // An account from before hashing: store the hash now, when the column holds it
            // whole. Where it cannot, the row stays as it is and the login still succeeds.
            try {
                const QString hash = hashPassword(password);
                const int width = passwordColumnWidth(c);
                if (width < 0 || hash.size() <= width)
                    c.exec(QStringLiteral("UPDATE `user` SET parola = ? WHERE id = ? AND parola = ?"),
                           {hash, id, stored});
            } catch (const ServerError&) {
            }
            return id;
        }
    }
    return 0;
}

bool checkLogin(Connection& c, const QString& name, const QString& password)
{
    return loginUserId(c, name, password) != 0;
}

QList<UserAccount> userAccounts(Connection& c)
{
    QList<UserAccount> out;
    QSqlQuery q = c.exec(QStringLiteral("SELECT id, kodu, ad FROM `user` ORDER BY kodu, id"));
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

bool addUser(Connection& c, const QString& name, const QString& password, const QString& fullName)
{
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM `user` WHERE kodu = ?"), {name}).toLongLong() > 0)
        return false;
    c.exec(QStringLiteral("INSERT INTO `user` (kodu, parola, ad) VALUES (?, ?, ?)"),
           {name, storableHash(c, password), fullName.isEmpty() ? QVariant() : QVariant(fullName)});
    return true;
}

void setUserPassword(Connection& c, int id, const QString& password)
{
    c.exec(QStringLiteral("UPDATE `user` SET parola = ? WHERE id = ?"), {storableHash(c, password), id});
}

bool removeUser(Connection& c, int id)
{
    // One statement, so two desks removing the last two accounts at once cannot both succeed.
    QSqlQuery q = c.exec(QStringLiteral("DELETE FROM `user` WHERE id = ? "
                                        "AND (SELECT n FROM (SELECT COUNT(*) AS n FROM `user`) AS counted) > 1"),
                         {id});
    return q.numRowsAffected() > 0;
}

qlonglong userCount(Connection& c) { return c.scalar(QStringLiteral("SELECT COUNT(*) FROM `user`")).toLongLong(); }

} // namespace db
