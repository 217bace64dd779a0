#pragma once
// Login accounts in the user table. Passwords are stored as Argon2id hash strings and compared
// exactly (upper and lower case count); a row that still holds a plain-text password is
// accepted once and rewritten as a hash when the column can hold one.
#include <QList>
#include <QString>

namespace db {

class Connection;

QString hashPassword(const QString& password);
bool verifyPassword(const QString& stored, const QString& password);

struct UserAccount {
    int id = 0;
    QString name;     // kodu
    QString fullName; // ad
};

// The id of an account with this user name and password, or 0 when there is none.
int loginUserId(Connection& c, const QString& name, const QString& password);
// True when a row has this user name and password.
bool checkLogin(Connection& c, const QString& name, const QString& password);

// Every account, by name.
QList<UserAccount> userAccounts(Connection& c);
// Adds a user; returns false when the name is taken (names compare as the login compares them).
bool addUser(Connection& c, const QString& name, const QString& password, const QString& fullName = {});
// Stores a new password for the account.
void setUserPassword(Connection& c, int id, const QString& password);
// Removes the account unless it is the last one; false when it was the last (or not there).
bool removeUser(Connection& c, int id);
qlonglong userCount(Connection& c);

} // namespace db
