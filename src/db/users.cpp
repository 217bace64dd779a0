#include "db/users.h"
#include "db/connection.h"
#include "db/errors.h"

#include <QSqlQuery>
#include <sodium.h>

namespace db {

namespace {
bool isHash(const QString& stored) { return stored.startsWith(QLatin1String("$argon2")); }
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

bool checkLogin(Connection& c, const QString& name, const QString& password)
{
    // Several rows may carry the same name; any one whose password matches lets the user in.
    QSqlQuery q = c.exec(QStringLiteral("SELECT id, parola FROM `user` WHERE kodu = ?"), {name});
    while (q.next()) {
        const QVariant id = q.value(0);
        const QString stored = q.value(1).toString();
        if (isHash(stored)) {
            if (verifyPassword(stored, password))
                return true;
        } else if (stored == password) {
            // An account from before hashing: store the hash now.
            c.exec(QStringLiteral("UPDATE `user` SET parola = ? WHERE id = ? AND parola = ?"),
                   {hashPassword(password), id, stored});
            return true;
        }
    }
    return false;
}

bool addUser(Connection& c, const QString& name, const QString& password)
{
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM `user` WHERE kodu = ?"), {name}).toLongLong() > 0)
        return false;
    c.exec(QStringLiteral("INSERT INTO `user` (kodu, parola) VALUES (?, ?)"), {name, hashPassword(password)});
    return true;
}

qlonglong userCount(Connection& c) { return c.scalar(QStringLiteral("SELECT COUNT(*) FROM `user`")).toLongLong(); }

} // namespace db
