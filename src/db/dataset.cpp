// The data set's life and rows: its definition, opening and reading in batches, moving between
// rows, and the fields of the current row. How its statements are built is in
// datasetstatements.cpp, how typed values become column values in datasetvalues.cpp, and the
// editing states (insert, edit, post, cancel, delete) in datasetediting.cpp.
#include "db/dataset.h"
#include "db/connection.h"
#include "db/dataset_p.h"
#include "db/errors.h"

#include <QDateTime>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace db {

using namespace datasetdetail;

DataSet::DataSet(QObject* parent, Connection* connection) : QObject(parent), m_connection(connection) {}

DataSet::~DataSet() = default;

Connection* DataSet::connection() const
{
    // A data set built without its own connection uses Connection::main() at the time of each
    // call, and throws DataLayerError if that is also null.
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
    // Marking the key as set stops loadFields from replacing it with the table's primary key read
    // from the server.
    m_keySet = true;
    m_editable = editableColumns;
}

void DataSet::setKeyColumns(const QStringList& columns)
{
    // This also marks an empty list as set, so loadFields keeps it and rows are identified by
    // their old values instead of by a key.
    m_keyColumns = columns;
    m_keySet = true;
}

void DataSet::addLookup(const QString& name, const QString& table, const QString& keyColumn,
                        const QString& resultColumn, const QString& localField)
{
    Field f;
    f.name = name;
    f.kind = Field::Lookup;
    // Lookup fields are never written by setValue, which rejects every kind but Data;
    // refreshLookups fills them in the edit buffer.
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
    // valueAt finds the function by the field's name, so a second calculated field with the same
    // name replaces the first one's function.
    m_calcs.insert(name, std::move(calc));
}

void DataSet::setRequired(const QString& field, bool required)
{
    (required ? m_requiredOverride : m_notRequiredOverride).insert(field.toLower());
    (required ? m_notRequiredOverride : m_requiredOverride).remove(field.toLower());
    // The name goes into the override sets in lower case, so it also applies to fields loaded
    // later. A later call wins because it removes the name from the opposite set. When the fields
    // are already loaded, the flag is set directly.
    if (int i = fieldIndex(field); i >= 0)
        m_fields[i].required = required;
}

void DataSet::setMaster(DataSet* master, const QString& masterField, const QString& detailField)
{
    m_master = master;
    m_masterField = masterField;
    m_detailField = detailField;
    // The detail re-reads whenever the master's current row changes, the master is reset, or the
    // master saves a row.
    auto follow = [this] { followMaster(); };
    connect(master, &DataSet::currentChanged, this, follow);
    connect(master, &DataSet::reset, this, follow);
    master->afterPost.append([this](DataSet&) { followMaster(); });
}

void DataSet::followMaster()
{
    // A closed detail ignores its master until it is opened.
    if (!isOpen())
        return;
    // The detail rows belong to the master's current row; a pending detail row is saved first.
    checkBrowseMode();
    refresh();
}

// ---------------------------------------------------------------- reading

void DataSet::loadFields()
{
    // Fields are described only once, so definition calls made after the first open do not change
    // the field list.
    if (!m_fields.isEmpty())
        return;
    Connection* c = connection();
    // Only a table data set with no explicit key takes the server's primary key.
    if (!m_table.isEmpty() && !m_isQuery && !m_keySet)
        m_keyColumns = tableInfo(c, m_table).primaryKey;
    // This statement is run only for its record, which gives the column names and types.
    QSqlQuery q = c->exec(selectStatement(0, 0), whereParams());
    const QSqlRecord rec = q.record();
    const TableInfo* info = m_table.isEmpty() ? nullptr : &tableInfo(c, m_table);
    // readRows reads record column i into field i. For a table data set, the trailing record
    // columns are the lookups. For example, 7 columns with 2 lookups gives 5 data fields. A query
    // data set counts every record column as data.
    const int dataCount = rec.count() - (m_isQuery ? 0 : int(std::count_if(m_extraFields.begin(), m_extraFields.end(),
                                                                        [](const Field& f) { return f.kind == Field::Lookup; })));
    for (int i = 0; i < dataCount; ++i) {
        Field f;
        f.name = rec.fieldName(i);
        f.type = QMetaType::Type(rec.field(i).metaType().id());
        if (info) {
            // A column missing from the table info gets a default ColumnInfo, so it is neither
            // auto-increment nor time.
            const auto ci = info->columns.value(f.name.toLower());
            const bool inTable = info->columns.contains(f.name.toLower());
            f.required = inTable && ci.required;
            f.autoIncrement = ci.autoIncrement;
            if (ci.isTime) // the MySQL driver describes TIME columns as text
                f.type = QMetaType::QTime;
            // In a query data set, only the columns named in setUpdateTable can be written.
            if (m_isQuery)
                f.readOnly = !m_editable.contains(f.name, Qt::CaseInsensitive);
        } else {
            // With no table at all, every query column is read-only.
            f.readOnly = m_isQuery;
        }
        // The overrides are applied after the server's facts. setRequired keeps the two sets
        // disjoint, so at most one of these two checks matches.
        if (m_requiredOverride.contains(f.name.toLower()))
            f.required = true;
        if (m_notRequiredOverride.contains(f.name.toLower()))
            f.required = false;
        m_fields << f;
    }
    // The field order is data, then lookups, then calculated. Calculated fields come last because
    // no record column backs them.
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
    // Calculated fields are left as invalid values in the stored row, and valueAt computes them on
    // demand.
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
    // One extra row is asked for only to learn whether more exist. With limit 200, 201 rows are
    // requested. If 201 come back, m_more is true, the last row is dropped, and m_fetched grows by
    // 200.
    auto rows = readRows(selectStatement(limit + 1, m_fetched), whereParams());
    m_more = rows.size() > limit;
    if (m_more)
        rows.removeLast();
    m_fetched += rows.size();
    m_rows += rows;
}

bool DataSet::isLocalRow(const QVector<QVariant>& row) const
{
    // The row's key values are compared with the keys of rows added locally since the last read.
    return !m_localKeys.isEmpty() && m_localKeys.contains(keyValues(row));
}

void DataSet::open()
{
    if (isOpen())
        return;
    // Fields are loaded before aboutToReset, so a failure there throws before any signal and the
    // data set stays Inactive.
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
    // Listeners see the reset, then the state change, then the afterOpen hooks, and only after
    // those the current row and afterScroll.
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
    // A pending edit or insert is discarded here without being saved.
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
    // A pending row is saved or dropped before re-reading. A failing save throws before anything
    // is cleared.
    checkBrowseMode();
    const QVariantList key = (m_current >= 0 && !m_keyColumns.isEmpty()) ? keyValues(m_rows[m_current]) : QVariantList();
    const int oldCurrent = m_current;
    // Loaded re-reads at least what is already loaded. With a batch of 200 and 450 rows loaded,
    // readBatch(450) asks for 451.
    const int want = rows == Reread::FirstBatch ? m_batch : std::max<int>(m_batch, m_rows.size());
    emit aboutToReset();
    m_rows.clear();
    m_fetched = 0;
    m_localKeys.clear();
    try {
        readBatch(want);
    } catch (...) {
        // On failure the rows are already cleared, so the current row becomes -1 while the state
        // stays as it was.
        m_current = -1;
        emit reset();
        throw;
    }
    m_current = -1;
    // The old current row is found again by its key among the rows just read.
    if (!key.isEmpty())
        for (int i = 0; i < m_rows.size() && m_current < 0; ++i)
            if (keyValues(m_rows[i]) == key)
                m_current = i;
    // Without key columns the old position is kept, clamped to the rows read: an old row 7 with 5
    // rows read gives 4. A key that is no longer present moves to the first row.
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
    // Rows already added locally since the last read are dropped so they do not appear twice.
    rows.erase(std::remove_if(rows.begin(), rows.end(), [this](const QVector<QVariant>& r) { return isLocalRow(r); }),
               rows.end());
    // Even when nothing is left to show, m_fetched and m_more have advanced, so the next call
    // reads the following batch.
    if (rows.isEmpty())
        return;
    emit aboutToInsertRows(first, first + rows.size() - 1);
    m_rows += rows;
    emit rowsInserted(first, first + rows.size() - 1);
}

void DataSet::fetchAll()
{
    // Each fetchMore call sets m_more from its own batch, which ends the loop.
    while (m_more)
        fetchMore();
}

// The count uses the same criteria as the rows through aggregate, and gives 0 when the result is
// not a number.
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
        // The query becomes a derived table, so the aggregates apply to its result rows. With a
        // GROUP BY, COUNT(*) counts groups.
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
    // With no result row, every figure is an invalid QVariant, one per expression.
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
    // Saving the pending row can drop an unchanged new row and shift the later rows up. If a
    // pending new row at 3 is dropped while moving to 5, the move goes to 4.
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
    // At the last loaded row, the next batch is read first so that next can go past it.
    if (m_current + 1 >= m_rows.size() && m_more)
        fetchMore();
    return moveTo(m_current + 1);
}
bool DataSet::prior() { return moveTo(m_current - 1); }
bool DataSet::last()
{
    // last reads every remaining batch, so the whole result is loaded.
    fetchAll();
    return moveTo(m_rows.size() - 1);
}

bool DataSet::locate(const QString& field, const QVariant& value)
{
    const int idx = fieldIndex(field);
    if (idx < 0 || !isOpen())
        return false;
    // Rows are compared with QVariant equality in loaded order, and further batches are read only
    // when the loaded rows run out.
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
    // Names are compared without case, and the first match wins.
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
    // An unknown field throws, while a row out of range only gives an invalid value.
    if (row < 0 || row >= m_rows.size())
        return QVariant();
    if (m_fields[i].kind == Field::Calculated)
        return m_calcs.value(m_fields[i].name)(*this, row);
    // The current row's pending values come from the edit buffer, not from the stored row.
    if (row == m_current && hasPendingChanges())
        return m_buffer[i];
    return m_rows[row][i];
}

QString DataSet::text(const QString& field) const
{
    const int i = fieldIndex(field);
    return displayText(value(field), i >= 0 ? m_fields[i].type : QMetaType::QString);
}

void DataSet::setValue(const QString& name, const QVariant& value)
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw DataLayerError(QStringLiteral("Field '%1' not found").arg(name));
    const Field& f = m_fields[i];
    // Only Data fields can be written, and a field's readOnly flag blocks writes only in a query
    // data set.
    if (f.kind != Field::Data || (f.readOnly && m_isQuery))
        throw DataLayerError(QStringLiteral("Field '%1' cannot be modified").arg(f.name));
    if (!isOpen())
        throw DataLayerError(QStringLiteral("Cannot perform this operation on a closed dataset"));
    // The conversion runs before editing starts, so a ConversionError leaves the state unchanged.
    const QVariant converted = convert(value, f.type, f.name);
    if (m_state == State::Browse)
        edit();
    // Setting an equal value is a no-op with no signals. Nullness is compared as well, so changing
    // between a null and an equal non-null value still counts as a change.
    if (m_buffer[i] == converted && m_buffer[i].isNull() == converted.isNull())
        return;
    m_buffer[i] = converted;
    m_modified.insert(i);
    // Dependent lookups are refreshed before the signals and hooks, so they already see the new
    // lookup values.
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
        // The key is read from the edit buffer. A null key clears the lookup, and any other key
        // runs one query per matching lookup field.
        const QVariant key = m_buffer[fieldIndex(localField)];
        m_buffer[i] = key.isNull() ? QVariant()
                                   : connection()->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1")
                                                              .arg(quoted(f.lookupResult), quoted(f.lookupTable),
                                                                   quoted(f.lookupKey)),
                                                          {key});
    }
}

} // namespace db
