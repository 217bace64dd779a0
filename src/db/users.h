#pragma once
// Login accounts in the user table. Passwords are stored as Argon2id hash strings; a row that
// still holds a plain-text password is accepted once and rewritten as a hash.
#include <QString>

namespace db {

class Connection;

QString hashPassword(const QString& password);
bool verifyPassword(const QString& stored, const QString& password);

// True when a row has this user name and password. Both are compared as typed.
bool checkLogin(Connection& c, const QString& name, const QString& password);
// Adds a user; returns false when the name is taken.
bool addUser(Connection& c, const QString& name, const QString& password);
qlonglong userCount(Connection& c);

} // namespace db
