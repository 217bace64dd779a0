#include "db/dataset.h"
#include "db/numbers.h"
#include "db/connection.h"
#include "db/errors.h"

#include <QDateTime>
#include <QHash>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace db {

namespace {

QString quoted(const QString& identifier)
{
    QString s = identifier;
    s.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + s + QLatin1Char('`');
}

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
const TableInfo& tableInfo(Connection* c, const QString& table)
{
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

bool isEmptyValue(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return true;
    return v.typeId() == QMetaType::QString && v.toString().isEmpty();
}

} // namespace

DataSet::DataSet(QObject* parent, Connection* connection) : QObject(parent), m_connection(connection) {}

DataSet::~DataSet() = default;

Connection* DataSet::connection() const
{
    Connection* c = m_connection ? m_connection : Connection::main();
    if (!c)
        throw DataLayerError(QStringLiteral("No database connection"));
    return c;
}

// ---------------------------------------------------------------- definition

void DataSet::setTable(const QString& table)
{
    m_table = table;
    m_isQuery = false;
}

void DataSet::setQuery(const QString& selectFrom, const QString& baseWhere, const QVariantList& baseParams,
                       const QString& groupBy)
{
    m_selectFrom = selectFrom;
    m_baseWhere = baseWhere;
    m_baseParams = baseParams;
    m_groupBy = groupBy;
    m_isQuery = true;
}

void DataSet::setUpdateTable(const QString& table, const QStringList& keyColumns, const QStringList& editableColumns)
{
    m_table = table;
    m_keyColumns = keyColumns;
    m_keySet = true;
    m_editable = editableColumns;
}

void DataSet::setKeyColumns(const QStringList& columns)
{
    m_keyColumns = columns;
    m_keySet = true;
}

void DataSet::addLookup(const QString& name, const QString& table, const QString& keyColumn,
                        const QString& resultColumn, const QString& localField)
{
    Field f;
    f.name = name;
    f.kind = Field::Lookup;
    f.readOnly = true;
    f.lookupTable = table;
    f.lookupKey = keyColumn;
    f.lookupResult = resultColumn;
    f.lookupLocal = localField;
    m_extraFields << f;
}

void DataSet::addCalculated(const QString& name, QMetaType::Type type, Calc calc)
{
    Field f;
    f.name = name;
    f.type = type;
    f.kind = Field::Calculated;
    f.readOnly = true;
    m_extraFields << f;
    m_calcs.insert(name, std::move(calc));
}

void DataSet::setRequired(const QString& field, bool required)
{
    (required ? m_requiredOverride : m_notRequiredOverride).insert(field.toLower());
    (required ? m_notRequiredOverride : m_requiredOverride).remove(field.toLower());
    if (int i = fieldIndex(field); i >= 0)
        m_fields[i].required = required;
}

void DataSet::setMaster(DataSet* master, const QString& masterField, const QString& detailField)
{
    m_master = master;
    m_masterField = masterField;
    m_detailField = detailField;
    auto follow = [this] { followMaster(); };
    connect(master, &DataSet::currentChanged, this, follow);
    connect(master, &DataSet::reset, this, follow);
    master->afterPost.append([this](DataSet&) { followMaster(); });
}

void DataSet::followMaster()
{
    if (!isOpen())
        return;
    // The detail rows belong to the master's current row; a pending detail row is saved first.
    checkBrowseMode();
    refresh();
}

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

// ---------------------------------------------------------------- reading

void DataSet::loadFields()
{
    if (!m_fields.isEmpty())
        return;
    Connection* c = connection();
    if (!m_table.isEmpty() && !m_isQuery && !m_keySet)
        m_keyColumns = tableInfo(c, m_table).primaryKey;
    QSqlQuery q = c->exec(selectStatement(0, 0), whereParams());
    const QSqlRecord rec = q.record();
    const TableInfo* info = m_table.isEmpty() ? nullptr : &tableInfo(c, m_table);
    const int dataCount = rec.count() - (m_isQuery ? 0 : int(std::count_if(m_extraFields.begin(), m_extraFields.end(),
                                                                        [](const Field& f) { return f.kind == Field::Lookup; })));
    for (int i = 0; i < dataCount; ++i) {
        Field f;
        f.name = rec.fieldName(i);
        f.type = QMetaType::Type(rec.field(i).metaType().id());
        if (info) {
            const auto ci = info->columns.value(f.name.toLower());
            const bool inTable = info->columns.contains(f.name.toLower());
            f.required = inTable && ci.required;
            f.autoIncrement = ci.autoIncrement;
            if (ci.isTime) // the MySQL driver describes TIME columns as text
                f.type = QMetaType::QTime;
            if (m_isQuery)
                f.readOnly = !m_editable.contains(f.name, Qt::CaseInsensitive);
        } else {
            f.readOnly = m_isQuery;
        }
        if (m_requiredOverride.contains(f.name.toLower()))
            f.required = true;
        if (m_notRequiredOverride.contains(f.name.toLower()))
            f.required = false;
        m_fields << f;
    }
    for (const Field& f : m_extraFields)
        if (f.kind == Field::Lookup)
            m_fields << f;
    for (const Field& f : m_extraFields)
        if (f.kind == Field::Calculated)
            m_fields << f;
}

QVector<QVector<QVariant>> DataSet::readRows(const QString& sql, const QVariantList& params) const
{
    QSqlQuery q = connection()->exec(sql, params);
    QVector<QVector<QVariant>> rows;
    const int n = m_fields.size();
    while (q.next()) {
        QVector<QVariant> row(n);
        for (int i = 0; i < n; ++i) {
            if (m_fields[i].kind == Field::Calculated)
                continue;
            QVariant v = q.value(i);
            // The MySQL driver hands TIME columns over as text.
            if (m_fields[i].type == QMetaType::QTime && v.typeId() == QMetaType::QString)
                v = QTime::fromString(v.toString(), QStringLiteral("HH:mm:ss"));
            row[i] = v;
        }
        rows << row;
    }
    return rows;
}

void DataSet::readBatch(int limit)
{
    auto rows = readRows(selectStatement(limit + 1, m_fetched), whereParams());
    m_more = rows.size() > limit;
    if (m_more)
        rows.removeLast();
    m_fetched += rows.size();
    m_rows += rows;
}

bool DataSet::isLocalRow(const QVector<QVariant>& row) const
{
    return !m_localKeys.isEmpty() && m_localKeys.contains(keyValues(row));
}

void DataSet::open()
{
    if (isOpen())
        return;
    loadFields();
    emit aboutToReset();
    m_rows.clear();
    m_fetched = 0;
    m_localKeys.clear();
    try {
        readBatch(m_batch);
    } catch (...) {
        emit reset();
        throw;
    }
    m_current = m_rows.isEmpty() ? -1 : 0;
    m_modified.clear();
    m_state = State::Browse;
    emit reset();
    emit stateChanged(m_state);
    run(afterOpen);
    emit currentChanged(m_current);
    run(afterScroll);
}

void DataSet::close()
{
    if (!isOpen())
        return;
    emit aboutToReset();
    m_rows.clear();
    m_buffer.clear();
    m_old.clear();
    m_modified.clear();
    m_current = -1;
    m_more = false;
    m_fetched = 0;
    m_localKeys.clear();
    m_state = State::Inactive;
    emit reset();
    emit stateChanged(m_state);
}

void DataSet::refresh(Reread rows)
{
    if (!isOpen()) {
        open();
        return;
    }
    checkBrowseMode();
    const QVariantList key = (m_current >= 0 && !m_keyColumns.isEmpty()) ? keyValues(m_rows[m_current]) : QVariantList();
    const int oldCurrent = m_current;
    const int want = rows == Reread::FirstBatch ? m_batch : std::max<int>(m_batch, m_rows.size());
    emit aboutToReset();
    m_rows.clear();
    m_fetched = 0;
    m_localKeys.clear();
    try {
        readBatch(want);
    } catch (...) {
        m_current = -1;
        emit reset();
        throw;
    }
    m_current = -1;
    if (!key.isEmpty())
        for (int i = 0; i < m_rows.size() && m_current < 0; ++i)
            if (keyValues(m_rows[i]) == key)
                m_current = i;
    if (m_current < 0 && !m_rows.isEmpty())
        m_current = key.isEmpty() ? std::clamp(oldCurrent, 0, int(m_rows.size()) - 1) : 0;
    emit reset();
    emit currentChanged(m_current);
    run(afterScroll);
}

void DataSet::filter(const Criteria& criteria)
{
    m_criteria = criteria;
    refresh();
}

void DataSet::fetchMore()
{
    if (!m_more || !isOpen())
        return;
    // The offset counts only rows read from the server: rows added here are not in the
    // server's order yet, and the ones already saved are not shown a second time.
    const int first = m_rows.size();
    auto rows = readRows(selectStatement(m_batch + 1, m_fetched), whereParams());
    m_more = rows.size() > m_batch;
    if (m_more)
        rows.removeLast();
    m_fetched += rows.size();
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](const QVector<QVariant>& r) { return isLocalRow(r); }),
               rows.end());
    if (rows.isEmpty())
        return;
    emit aboutToInsertRows(first, first + rows.size() - 1);
    m_rows += rows;
    emit rowsInserted(first, first + rows.size() - 1);
}

void DataSet::fetchAll()
{
    while (m_more)
        fetchMore();
}

qlonglong DataSet::serverCount() const { return aggregate(QStringLiteral("COUNT(*)")).toLongLong(); }

QVariant DataSet::aggregate(const QString& expression) const
{
    return aggregates({expression}).value(0);
}

QVariantList DataSet::aggregates(const QStringList& expressions) const
{
    if (expressions.isEmpty())
        return {};
    // All figures in one statement: over a query data set each one would otherwise run the
    // whole query (joins, grouping) again.
    const QString list = expressions.join(QStringLiteral(", "));
    QString sql;
    if (m_isQuery) {
        QString inner = m_selectFrom + whereClause();
        if (!m_groupBy.isEmpty())
            inner += QStringLiteral(" GROUP BY ") + m_groupBy;
        sql = QStringLiteral("SELECT ") + list + QStringLiteral(" FROM (") + inner + QStringLiteral(") x");
    } else {
        sql = QStringLiteral("SELECT ") + list + QStringLiteral(" FROM ") + quoted(m_table) + QStringLiteral(" t")
              + whereClause();
    }
    QSqlQuery q = connection()->exec(sql, whereParams());
    QVariantList values;
    const bool row = q.next();
    for (int i = 0; i < expressions.size(); ++i)
        values << (row ? q.value(i) : QVariant());
    return values;
}

// ---------------------------------------------------------------- navigation

bool DataSet::moveTo(int row)
{
    if (!isOpen() || row < 0 || row >= m_rows.size())
        return false;
    if (row == m_current)
        return true;
    if (hasPendingChanges()) {
        const int before = m_rows.size();
        const int pendingRow = m_current;
        checkBrowseMode();
        if (m_rows.size() < before && row > pendingRow)
            --row; // the unchanged new row was dropped
        if (row >= m_rows.size())
            return false;
    }
    m_current = row;
    emit currentChanged(m_current);
    run(afterScroll);
    return true;
}

bool DataSet::first() { return moveTo(0); }
bool DataSet::next()
{
    if (m_current + 1 >= m_rows.size() && m_more)
        fetchMore();
    return moveTo(m_current + 1);
}
bool DataSet::prior() { return moveTo(m_current - 1); }
bool DataSet::last()
{
    fetchAll();
    return moveTo(m_rows.size() - 1);
}

bool DataSet::locate(const QString& field, const QVariant& value)
{
    const int idx = fieldIndex(field);
    if (idx < 0 || !isOpen())
        return false;
    for (int i = 0;; ++i) {
        if (i >= m_rows.size()) {
            if (!m_more)
                return false;
            fetchMore();
            if (i >= m_rows.size())
                return false;
        }
        if (m_rows[i][idx] == value)
            return moveTo(i);
    }
}

// ---------------------------------------------------------------- fields

int DataSet::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const Field& DataSet::field(const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DataLayerError(QStringLiteral("Field '%1' not found").arg(name));
    return m_fields[i];
}

QVariant DataSet::value(const QString& field) const { return valueAt(m_current, field); }

QVariant DataSet::valueAt(int row, const QString& name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DataLayerError(QStringLiteral("Field '%1' not found").arg(name));
    if (row < 0 || row >= m_rows.size())
        return QVariant();
    if (m_fields[i].kind == Field::Calculated)
        return m_calcs.value(m_fields[i].name)(*this, row);
    if (row == m_current && hasPendingChanges())
        return m_buffer[i];
    return m_rows[row][i];
}

QString DataSet::text(const QString& field) const
{
    const int i = fieldIndex(field);
    return displayText(value(field), i >= 0 ? m_fields[i].type : QMetaType::QString);
}

QVariant DataSet::convert(const QVariant& value, QMetaType::Type type, const QString& fieldName)
{
    if (isEmptyValue(value))
        return QVariant();
    const bool isText = value.typeId() == QMetaType::QString;
    const QString s = isText ? value.toString().trimmed() : QString();
    auto fail = [&](const char* what) -> QVariant {
        throw ConversionError(QStringLiteral("'%1' is not a valid %2 value for field '%3'")
                                  .arg(value.toString().left(60), QLatin1String(what), fieldName));
    };
    bool ok = true;
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::SChar: {
        const qlonglong v = isText ? s.toLongLong(&ok) : value.toLongLong(&ok);
        if (!ok || v < std::numeric_limits<int>::min() || v > std::numeric_limits<uint>::max())
            return fail("integer");
        return type == QMetaType::UInt ? QVariant(uint(v)) : QVariant(int(v));
    }
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        const qlonglong v = isText ? s.toLongLong(&ok) : value.toLongLong(&ok);
        if (!ok)
            return fail("integer");
        return QVariant(v);
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        double v = 0;
        if (isText) {
            v = parseNumber(s, &ok);
        } else {
            v = value.toDouble(&ok);
        }
        if (!ok)
            return fail("floating point");
        return QVariant(v);
    }
    case QMetaType::QDate: {
        if (!isText) {
            const QDate d = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
            return d.isValid() ? QVariant(d) : fail("date");
        }
        for (const char* f : {"dd.MM.yyyy", "yyyy-MM-dd", "dd/MM/yyyy", "yyyy/MM/dd", "d.M.yyyy"}) {
            const QDate d = QDate::fromString(s, QLatin1String(f));
            if (d.isValid())
                return d;
        }
        return fail("date");
    }
    case QMetaType::QDateTime: {
        if (!isText) {
            if (value.typeId() == QMetaType::QDate)
                return value.toDate().startOfDay();
            const QDateTime dt = value.toDateTime();
            return dt.isValid() ? QVariant(dt) : fail("date and time");
        }
        for (const char* f : {"dd.MM.yyyy HH:mm:ss", "dd.MM.yyyy HH:mm", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss"}) {
            const QDateTime dt = QDateTime::fromString(s, QLatin1String(f));
            if (dt.isValid())
                return dt;
        }
        const QVariant d = convert(value, QMetaType::QDate, fieldName);
        return d.toDate().startOfDay();
    }
    case QMetaType::QTime: {
        if (!isText) {
            const QTime t = value.toTime();
            return t.isValid() ? QVariant(t) : fail("time");
        }
        for (const char* f : {"HH:mm:ss", "HH:mm", "H:mm"}) {
            const QTime t = QTime::fromString(s, QLatin1String(f));
            if (t.isValid())
                return t;
        }
        return fail("time");
    }
    case QMetaType::QByteArray:
        return value.toByteArray();
    default:
        return value.toString();
    }
}

QString DataSet::displayText(const QVariant& v, QMetaType::Type type)
{
    if (v.isNull() || !v.isValid())
        return QString();
    switch (type) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd.MM.yyyy"))
                                        : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    }
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
        return formatNumber(v.toDouble(), 2);
    default:
        return v.toString();
    }
}

void DataSet::setValue(const QString& name, const QVariant& value)
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DataLayerError(QStringLiteral("Field '%1' not found").arg(name));
    const Field& f = m_fields[i];
    if (f.kind != Field::Data || (f.readOnly && m_isQuery))
        throw DataLayerError(QStringLiteral("Field '%1' cannot be modified").arg(f.name));
    if (!isOpen())
        throw DataLayerError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    const QVariant converted = convert(value, f.type, f.name);
    if (m_state == State::Browse)
        edit();
    if (m_buffer[i] == converted && m_buffer[i].isNull() == converted.isNull())
        return;
    m_buffer[i] = converted;
    m_modified.insert(i);
    refreshLookups(f.name);
    emit rowChanged(m_current);
    emit fieldValueChanged(f.name);
    for (const FieldHook& h : fieldChanged)
        h(*this, f.name);
}

void DataSet::refreshLookups(const QString& localField)
{
    for (int i = 0; i < m_fields.size(); ++i) {
        const Field& f = m_fields[i];
        if (f.kind != Field::Lookup || f.lookupLocal.compare(localField, Qt::CaseInsensitive) != 0)
            continue;
        const QVariant key = m_buffer[fieldIndex(localField)];
        m_buffer[i] = key.isNull() ? QVariant()
                                   : connection()->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1")
                                                              .arg(quoted(f.lookupResult), quoted(f.lookupTable),
                                                                   quoted(f.lookupKey)),
                                                          {key});
    }
}

// ---------------------------------------------------------------- editing

void DataSet::setState(State s)
{
    if (m_state == s)
        return;
    m_state = s;
    emit stateChanged(s);
}

void DataSet::run(const QVector<Hook>& hooks)
{
    for (const Hook& h : hooks)
        h(*this);
}

void DataSet::checkBrowseMode()
{
    if (!hasPendingChanges())
        return;
    if (isModified())
        post();
    else
        cancel();
}

void DataSet::append()
{
    if (!isOpen())
        throw DataLayerError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (m_readOnly || m_isQuery)
        throw DataLayerError(QStringLiteral("Cannot modify a read-only dataset"));
    checkBrowseMode();
    const int row = m_rows.size();
    m_buffer = QVector<QVariant>(m_fields.size());
    m_old = m_buffer;
    emit aboutToInsertRows(row, row);
    m_rows.append(m_buffer);
    m_current = row;
    m_state = State::Insert;
    emit rowsInserted(row, row);
    if (m_master) {
        const QVariant mv = m_master->value(m_masterField);
        const int di = fieldIndex(m_detailField);
        if (di >= 0)
            m_buffer[di] = convert(mv, m_fields[di].type, m_detailField);
    }
    emit stateChanged(m_state);
    run(afterInsert);
    // Defaults do not count as changes: a new row left untouched is dropped, not saved.
    m_modified.clear();
    emit rowChanged(m_current);
    emit currentChanged(m_current);
    run(afterScroll);
}

void DataSet::edit()
{
    if (!isOpen())
        throw DataLayerError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (hasPendingChanges())
        return;
    if (m_readOnly)
        throw DataLayerError(QStringLiteral("Cannot modify a read-only dataset"));
    if (m_rows.isEmpty() || m_current < 0) {
        append();
        return;
    }
    m_buffer = m_rows[m_current];
    m_old = m_buffer;
    m_modified.clear();
    setState(State::Edit);
}

void DataSet::checkRequired() const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        const Field& f = m_fields[i];
        if (f.kind != Field::Data || !f.required || f.autoIncrement)
            continue;
        if (m_isQuery && f.readOnly)
            continue;
        if (isEmptyValue(m_buffer[i]))
            throw DataLayerError(QStringLiteral("Field '%1' must have a value").arg(f.name));
    }
}

void DataSet::post()
{
    if (!hasPendingChanges())
        return;
    run(beforePost);
    checkRequired();
    if (m_state == State::Insert) {
        insertRow();
        if (!m_keyColumns.isEmpty())
            m_localKeys.append(keyValues(m_buffer));
    } else if (isModified()) {
        updateRow();
    }
    m_rows[m_current] = m_buffer;
    m_modified.clear();
    setState(State::Browse);
    emit rowChanged(m_current);
    run(afterPost);
}

void DataSet::insertRow()
{
    if (m_table.isEmpty())
        throw DataLayerError(QStringLiteral("Cannot modify a read-only dataset"));
    QStringList cols, marks;
    QVariantList params;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (!isDataField(i) || m_buffer[i].isNull())
            continue;
        cols << quoted(m_fields[i].name);
        marks << QStringLiteral("?");
        params << m_buffer[i];
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(quoted(m_table), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    QSqlQuery q = connection()->exec(sql, params);
    for (const QString& k : m_keyColumns) {
        const int ki = fieldIndex(k);
        if (ki >= 0 && m_buffer[ki].isNull() && m_fields[ki].autoIncrement)
            m_buffer[ki] = convert(q.lastInsertId(), m_fields[ki].type, k);
    }
    if (!m_keyColumns.isEmpty())
        rereadCurrent(keyValues(m_buffer));
}

void DataSet::rereadCurrent(const QVariantList& key)
{
    for (const QVariant& k : key)
        if (k.isNull())
            return;
    QStringList conds;
    for (const QString& c : m_keyColumns)
        conds << QStringLiteral("t.") + quoted(c) + QStringLiteral(" = ?");
    QString sql = QStringLiteral("SELECT t.*");
    for (const Field& f : m_fields)
        if (f.kind == Field::Lookup)
            sql += QStringLiteral(", (SELECT lk.%1 FROM %2 lk WHERE lk.%3 = t.%4 LIMIT 1)")
                       .arg(quoted(f.lookupResult), quoted(f.lookupTable), quoted(f.lookupKey), quoted(f.lookupLocal));
    sql += QStringLiteral(" FROM ") + quoted(m_table) + QStringLiteral(" t WHERE ") + conds.join(QStringLiteral(" AND "));
    const auto rows = readRows(sql, key);
    if (!rows.isEmpty())
        m_buffer = rows.first();
}

QVariantList DataSet::keyValues(const QVector<QVariant>& row) const
{
    QVariantList out;
    for (const QString& k : m_keyColumns) {
        const int i = fieldIndex(k);
        out << (i >= 0 ? row[i] : QVariant());
    }
    return out;
}

QString DataSet::keyCondition(QVariantList* params, const QVector<QVariant>& row) const
{
    QStringList conds;
    if (!m_keyColumns.isEmpty()) {
        for (const QString& k : m_keyColumns) {
            conds << quoted(k) + QStringLiteral(" = ?");
            *params << row[fieldIndex(k)];
        }
    } else {
        // No key: the row is the one whose every column still holds the old value.
        for (int i = 0; i < m_fields.size(); ++i) {
            if (!isDataField(i))
                continue;
            conds << quoted(m_fields[i].name) + QStringLiteral(" <=> ?");
            *params << row[i];
        }
    }
    return conds.join(QStringLiteral(" AND "));
}

void DataSet::updateRow()
{
    if (m_table.isEmpty())
        throw DataLayerError(QStringLiteral("Cannot modify a read-only dataset"));
    QStringList sets;
    QVariantList params;
    for (int i : std::as_const(m_modified)) {
        if (!isDataField(i))
            continue;
        if (m_isQuery && !m_editable.contains(m_fields[i].name, Qt::CaseInsensitive))
            continue;
        sets << quoted(m_fields[i].name) + QStringLiteral(" = ?");
        params << m_buffer[i];
    }
    if (sets.isEmpty())
        return;
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE ").arg(quoted(m_table), sets.join(QStringLiteral(", ")));
    sql += keyCondition(&params, m_old);
    if (m_keyColumns.isEmpty())
        sql += QStringLiteral(" LIMIT 1");
    if (connection()->execute(sql, params) == 0)
        throw ConflictError(QStringLiteral("Kayıt başka bir kullanıcı tarafından değiştirilmiş ya da silinmiş; "
                                           "değişiklik kaydedilmedi."));
}

void DataSet::cancel()
{
    if (!hasPendingChanges())
        return;
    if (m_state == State::Insert) {
        const int row = m_current;
        // The row is no longer pending before anyone hears of its removal: a grid that moves
        // its current row away from it must not try to save it.
        m_modified.clear();
        m_state = State::Browse;
        emit aboutToRemoveRow(row);
        m_rows.removeAt(row);
        m_current = std::min(row, int(m_rows.size()) - 1);
        emit rowRemoved(row);
        emit stateChanged(m_state);
        emit currentChanged(m_current);
        run(afterScroll);
        return;
    }
    m_buffer.clear();
    m_modified.clear();
    setState(State::Browse);
    emit rowChanged(m_current);
}

void DataSet::remove()
{
    if (!isOpen())
        throw DataLayerError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_rows.isEmpty() || m_current < 0)
        return;
    if (m_readOnly || m_table.isEmpty())
        throw DataLayerError(QStringLiteral("Cannot modify a read-only dataset"));
    if (m_state == State::Edit)
        cancel();
    run(beforeDelete);
    QVariantList params;
    QString sql = QStringLiteral("DELETE FROM %1 WHERE ").arg(quoted(m_table)) + keyCondition(&params, m_rows[m_current]);
    if (m_keyColumns.isEmpty())
        sql += QStringLiteral(" LIMIT 1");
    if (connection()->execute(sql, params) == 0)
        throw ConflictError(QStringLiteral("Kayıt başka bir kullanıcı tarafından değiştirilmiş ya da silinmiş; "
                                           "silinemedi."));
    const int row = m_current;
    if (isLocalRow(m_rows[row]))
        m_localKeys.removeAll(keyValues(m_rows[row]));
    else
        --m_fetched; // the server's later rows move up by one
    emit aboutToRemoveRow(row);
    m_rows.removeAt(row);
    m_current = std::min(row, int(m_rows.size()) - 1);
    emit rowRemoved(row);
    emit currentChanged(m_current);
    run(afterScroll);
}

} // namespace db
