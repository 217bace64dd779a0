#pragma once
// Helpers shared by the data set's source files; not part of its interface.
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {

class Connection;

namespace datasetdetail {

// An identifier in back-quotes, with any back-quote in it doubled.
QString quoted(const QString& identifier);

struct ColumnInfo {
    bool required = false;
    bool autoIncrement = false;
    bool isTime = false;
};

struct TableInfo {
    QHash<QString, ColumnInfo> columns; // by lower-case name
    QStringList primaryKey;
};

// Column facts of a table, read once per database and table.
const TableInfo& tableInfo(Connection* c, const QString& table);

// NULL, invalid or an empty text.
bool isEmptyValue(const QVariant& v);

} // namespace datasetdetail
} // namespace db
