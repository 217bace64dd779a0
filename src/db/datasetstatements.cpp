// How a data set's statements are built: the select with its conditions (fixed condition,
// criteria, master row), lookups as sub-selects, ordering and batches, and the facts about a
// table's columns read once from the server. Every value travels as a bound parameter.
#include "db/dataset.h"
#include "db/connection.h"
#include "db/dataset_p.h"
#include "db/errors.h"

#include <QHash>
#include <QSqlQuery>

namespace db {

namespace datasetdetail {

QString quoted(const QString& identifier)
{
    QString s = identifier;
    s.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + s + QLatin1Char('`');
}

const TableInfo& tableInfo(Connection* c, const QString& table)
{
    // Kept for the life of the program: column facts are the same for every data set over the
    // table, and reading them again for each one would cost a round trip per screen. Keyed by
    // database, so two databases never share an entry.
    static QHash<QString, TableInfo> cache;
    const QString cacheKey = c->settings().database + QLatin1Char('.') + table;
    auto it = cache.find(cacheKey);
    if (it != cache.end())
        return *it;
    TableInfo info;
    QSqlQuery q = c->exec(QStringLiteral(
        "SELECT COLUMN_NAME, IS_NULLABLE, COLUMN_DEFAULT IS NULL, EXTRA, COLUMN_KEY, DATA_TYPE "
        "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? "
        "ORDER BY ORDINAL_POSITION"), {table});
    bool any = false;
    while (q.next()) {
        any = true;
        ColumnInfo ci;
        ci.autoIncrement = q.value(3).toString().contains(QLatin1String("auto_increment"), Qt::CaseInsensitive);
        ci.required = q.value(1).toString() == QLatin1String("NO") && q.value(2).toBool() && !ci.autoIncrement;
        ci.isTime = q.value(5).toString().compare(QLatin1String("time"), Qt::CaseInsensitive) == 0;
        info.columns.insert(q.value(0).toString().toLower(), ci);
        if (q.value(4).toString() == QLatin1String("PRI"))
            info.primaryKey << q.value(0).toString();
    }
    if (!any)
        throw DataLayerError(QStringLiteral("Table '%1' not found").arg(table));
    return *cache.insert(cacheKey, info);
}

} // namespace datasetdetail

using namespace datasetdetail;

QString DataSet::columnExpr(int i) const
{
    return m_isQuery ? quoted(m_fields[i].name) : QStringLiteral("t.") + quoted(m_fields[i].name);
}

// ---------------------------------------------------------------- statements

QString DataSet::whereClause() const
{
    QStringList parts;
    if (!m_baseWhere.isEmpty())
        parts << QLatin1Char('(') + m_baseWhere + QLatin1Char(')');
    if (!m_criteria.isEmpty())
        parts << m_criteria.where();
    if (m_master) {
        const QVariant mv = m_master->isOpen() && !m_master->isEmpty() ? m_master->value(m_masterField) : QVariant();
        if (mv.isNull() || !mv.isValid())
            parts << QStringLiteral("1 = 0");
        else
            parts << (m_isQuery ? m_detailField : QStringLiteral("t.") + quoted(m_detailField)) + QStringLiteral(" = ?");
    }
    return parts.isEmpty() ? QString() : QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

QVariantList DataSet::whereParams() const
{
    QVariantList p = m_baseParams;
    p += m_criteria.params();
    if (m_master && m_master->isOpen() && !m_master->isEmpty()) {
        const QVariant mv = m_master->value(m_masterField);
        if (!mv.isNull() && mv.isValid())
            p << mv;
    }
    return p;
}

QVariantList DataSet::selectParams() const { return whereParams(); }

QString DataSet::selectStatement(int limit, int offset) const
{
    QString sql;
    if (m_isQuery && !m_keysFirstColumn.isEmpty() && m_groupBy.isEmpty() && limit >= 0) {
        // The batch's keys in the list's order, then their rows in the same order. The derived
        // table lets the server take a LIMIT inside IN.
        const QString order = m_orderBy.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + m_orderBy;
        return m_selectFrom + QStringLiteral(" WHERE ") + m_keysFirstColumn + QStringLiteral(" IN (SELECT * FROM (SELECT ")
               + m_keysFirstColumn + m_keysFrom + whereClause() + order
               + QStringLiteral(" LIMIT %1 OFFSET %2) k)").arg(limit).arg(offset) + order;
    }
    if (m_isQuery) {
        sql = m_selectFrom + whereClause();
        if (!m_groupBy.isEmpty())
            sql += QStringLiteral(" GROUP BY ") + m_groupBy;
    } else {
        sql = QStringLiteral("SELECT t.*");
        for (const Field& f : m_extraFields) {
            if (f.kind != Field::Lookup)
                continue;
            sql += QStringLiteral(", (SELECT lk.%1 FROM %2 lk WHERE lk.%3 = t.%4 LIMIT 1) AS %5")
                       .arg(quoted(f.lookupResult), quoted(f.lookupTable), quoted(f.lookupKey),
                            quoted(f.lookupLocal), quoted(f.name));
        }
        sql += QStringLiteral(" FROM ") + quoted(m_table) + QStringLiteral(" t") + whereClause();
    }
    QString order = m_orderBy;
    if (order.isEmpty() && !m_isQuery && !m_keyColumns.isEmpty()) {
        QStringList k;
        for (const QString& c : m_keyColumns)
            k << QStringLiteral("t.") + quoted(c);
        order = k.join(QStringLiteral(", "));
    }
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    if (limit >= 0)
        sql += QStringLiteral(" LIMIT %1 OFFSET %2").arg(limit).arg(offset);
    return sql;
}

QString DataSet::keyCondition(QVariantList* params, const QVector<QVariant>& row) const
{
    return rowCondition(params, row, {});
}

QString DataSet::oldValueCondition(QVariantList* params, int i, const QVariant& old, const QString& prefix) const
{
    const QString column = prefix + quoted(m_fields[i].name);
    const auto type = m_fields[i].type;
    if (!old.isNull() && (type == QMetaType::Double || type == QMetaType::Float)) {
        // Stored figures come back rounded to the column (a decimal's places, a float's
        // precision): a difference below half a hundredth is the same figure.
        *params << old;
        return QStringLiteral("ABS(%1 - ?) < 0.005").arg(column);
    }
    *params << old;
    return column + QStringLiteral(" <=> ?");
}

QString DataSet::rowCondition(QVariantList* params, const QVector<QVariant>& row, const QList<int>& compared) const
{
    // The row as this data set read it: by its key and the old values of the compared columns,
    // or, for a table without a key, by the old values of all its columns. A row changed since
    // in one of those columns, or removed, matches nothing.
    QStringList conds;
    if (!m_keyColumns.isEmpty()) {
        for (const QString& k : m_keyColumns) {
            conds << quoted(k) + QStringLiteral(" = ?");
            *params << row[fieldIndex(k)];
        }
        for (int i : compared)
            if (isDataField(i) && !m_keyColumns.contains(m_fields[i].name, Qt::CaseInsensitive))
                conds << oldValueCondition(params, i, row[i]);
    } else {
        for (int i = 0; i < m_fields.size(); ++i)
            if (isDataField(i) && (!m_isQuery || m_editable.contains(m_fields[i].name, Qt::CaseInsensitive)))
                conds << oldValueCondition(params, i, row[i]);
    }
    return conds.join(QStringLiteral(" AND "));
}

QList<int> DataSet::writtenColumns() const
{
    QList<int> out;
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_modified.contains(i) && isDataField(i)
            && (!m_isQuery || m_editable.contains(m_fields[i].name, Qt::CaseInsensitive)))
            out << i;
    return out;
}

QList<int> DataSet::storedColumns() const
{
    // A table data set's columns are all the table's; a query's are only those it writes back.
    QList<int> out;
    for (int i = 0; i < m_fields.size(); ++i)
        if (isDataField(i) && (!m_isQuery || m_editable.contains(m_fields[i].name, Qt::CaseInsensitive)))
            out << i;
    return out;
}

QString DataSet::insertStatement(QVariantList* params) const
{
    QStringList cols, marks;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (!isDataField(i) || m_buffer[i].isNull())
            continue;
        cols << quoted(m_fields[i].name);
        marks << QStringLiteral("?");
        *params << m_buffer[i];
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quoted(m_table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

QString DataSet::updateStatement(QVariantList* params) const
{
    const QList<int> written = writtenColumns();
    if (written.isEmpty())
        return {};
    QStringList sets;
    for (int i : written) {
        sets << quoted(m_fields[i].name) + QStringLiteral(" = ?");
        *params << m_buffer[i];
    }
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE ").arg(quoted(m_table), sets.join(QStringLiteral(", ")));
    sql += rowCondition(params, m_old, written);
    if (m_keyColumns.isEmpty())
        sql += QStringLiteral(" LIMIT 1");
    return sql;
}

QString DataSet::deleteStatement(QVariantList* params, const QVector<QVariant>& row) const
{
    QString sql = QStringLiteral("DELETE FROM %1 WHERE ").arg(quoted(m_table)) + rowCondition(params, row, storedColumns());
    if (m_keyColumns.isEmpty())
        sql += QStringLiteral(" LIMIT 1");
    return sql;
}

QString DataSet::lostInsertStatement(QVariantList* params, const QVariant& keyBefore) const
{
    // The newest row holding every value sent, numbered after the highest key before the insert.
    const int ki = fieldIndex(m_keyColumns.value(0));
    QStringList conds{QStringLiteral("t.") + quoted(m_keyColumns.value(0)) + QStringLiteral(" > ?")};
    *params << keyBefore;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (!isDataField(i) || i == ki || m_buffer[i].isNull())
            continue;
        conds << oldValueCondition(params, i, m_buffer[i], QStringLiteral("t."));
    }
    return QStringLiteral("SELECT t.%1 FROM %2 t WHERE %3 ORDER BY t.%1 DESC LIMIT 1")
        .arg(quoted(m_keyColumns.value(0)), quoted(m_table), conds.join(QStringLiteral(" AND ")));
}

QString DataSet::rowStatement() const
{
    QStringList conds;
    for (const QString& c : m_keyColumns)
        conds << QStringLiteral("t.") + quoted(c) + QStringLiteral(" = ?");
    QString sql = QStringLiteral("SELECT t.*");
    for (const Field& f : m_fields)
        if (f.kind == Field::Lookup)
            sql += QStringLiteral(", (SELECT lk.%1 FROM %2 lk WHERE lk.%3 = t.%4 LIMIT 1)")
                       .arg(quoted(f.lookupResult), quoted(f.lookupTable), quoted(f.lookupKey), quoted(f.lookupLocal));
    return sql + QStringLiteral(" FROM ") + quoted(m_table) + QStringLiteral(" t WHERE ")
           + conds.join(QStringLiteral(" AND "));
}

} // namespace db
