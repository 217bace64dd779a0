#pragma once
// Splits an SQL script into statements the way the mariadb command-line client does:
// statements end with the current delimiter (";" unless a DELIMITER line changes it), and
// delimiters inside quotes or comments do not count.
#include <QStringList>

namespace db {
QStringList splitSqlScript(const QString& script);
}
