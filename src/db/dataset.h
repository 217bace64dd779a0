#pragma once
// A data set: the rows of one table or one query, with a current row and the edit states
// browsing, editing and inserting. Screens bind fields and grids to it and hook into its
// steps (after open, after insert, before post, after post, after scroll, field changed).
//
// Rows are read in batches as a grid scrolls; nothing loads a whole large table. Filters are
// Criteria run on the server. Saving writes one row, identified by its key and the old values of
// the columns written (a delete: of all its columns), or, for a table without a key, by the old
// values of all its columns; a row changed or removed elsewhere since it was read is reported
// (ConflictError), re-read, and never written over. An insert whose reply was lost is looked for
// on the server, never sent twice.
#include "db/criteria.h"

#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

namespace db {

class Connection;

struct Field {
    enum Kind { Data, Lookup, Calculated };
    QString name;
    QMetaType::Type type = QMetaType::QString;
    Kind kind = Data;
    bool required = false;
    bool readOnly = false;
    bool autoIncrement = false;
    // Lookup fields: the value of `lookupResult` in `lookupTable` where `lookupKey` equals the
    // data set's own field `lookupLocal`.
    QString lookupTable, lookupKey, lookupResult, lookupLocal;
};

class DataSet : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    using Hook = std::function<void(DataSet&)>;
    using FieldHook = std::function<void(DataSet&, const QString& field)>;
    using Calc = std::function<QVariant(const DataSet&, int row)>;

    explicit DataSet(QObject* parent = nullptr, Connection* connection = nullptr);
    ~DataSet() override;

    // ---- Definition (before open) ----
    // A data set over one table, with all its columns; the key is the table's primary key.
    void setTable(const QString& table);
    QString table() const { return m_table; }
    // A query data set: "SELECT ... FROM ... [JOIN ...]", an optional fixed condition with its
    // values, and an optional GROUP BY. The criteria are added to the fixed condition.
    void setQuery(const QString& selectFrom, const QString& baseWhere = {}, const QVariantList& baseParams = {},
                  const QString& groupBy = {});
    // Where a query data set's edits go: one table, its key columns (also in the select) and the
    // only columns the fixed update may change.
    void setUpdateTable(const QString& table, const QStringList& keyColumns, const QStringList& editableColumns);
    // Replaces the key found on the server. An empty list means: identify rows by all old values.
    void setKeyColumns(const QStringList& columns);
    void addLookup(const QString& name, const QString& table, const QString& keyColumn, const QString& resultColumn,
                   const QString& localField);
    void addCalculated(const QString& name, QMetaType::Type type, Calc calc);
    void setRequired(const QString& field, bool required = true);
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly; }
    void setFetchBatch(int rows) { m_batch = rows; }
    void setOrderBy(const QString& orderBy) { m_orderBy = orderBy; }
    // Reads each batch of a query data set keys first: the batch's keys (keyColumn, unique in
    // the result) from keysFrom (" FROM ... [JOIN ...]": every table the criteria and the order
    // name) with the criteria, the order and the batch's LIMIT, then the whole rows of those keys.
    // For a list whose order an index gives while its condition is on a column of the same
    // index: the server walks the index alone to find one batch instead of reading every row it
    // passes. The statement is unchanged when not reading a batch (aggregates, all rows).
    void setKeysFirst(const QString& keyColumn, const QString& keysFrom)
    {
        m_keysFirstColumn = keyColumn;
        m_keysFrom = keysFrom;
    }
    // The rows shown follow the current row of the master: detailField = master's masterField.
    void setMaster(DataSet* master, const QString& masterField, const QString& detailField);

    // Filters on the server; takes effect at the next open or refresh.
    void setCriteria(const Criteria& criteria) { m_criteria = criteria; }
    const Criteria& criteria() const { return m_criteria; }
    // Sets the criteria and reads the rows again (opening the data set if needed).
    void filter(const Criteria& criteria);

    // ---- Hooks, run in the order added ----
    QVector<Hook> afterOpen;
    QVector<Hook> afterInsert;   // defaults of a new row
    QVector<Hook> beforePost;    // save-time checks; a hook that throws stops the save
    QVector<Hook> afterPost;
    QVector<Hook> afterScroll;
    QVector<Hook> beforeDelete;
    QVector<FieldHook> fieldChanged;

    // ---- Life ----
    void open();
    void close();
    // Reads the rows again, keeping the current row where it still exists: as many as were read
    // (Loaded), or only the first batch (FirstBatch: a list whose new rows come at the top).
    enum class Reread { Loaded, FirstBatch };
    void refresh(Reread rows = Reread::Loaded);
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool hasPendingChanges() const { return m_state == State::Edit || m_state == State::Insert; }
    bool isModified() const { return !m_modified.isEmpty(); }

    // ---- Rows ----
    int rowCount() const { return m_rows.size(); } // rows read so far
    bool canFetchMore() const { return m_more; }
    void fetchMore();
    void fetchAll();
    bool isEmpty() const { return m_rows.isEmpty(); }
    int currentRow() const { return m_current; }
    bool moveTo(int row);
    bool first();
    bool next();
    bool prior();
    bool last();
    // Moves to the first row whose field equals value, reading further batches as needed.
    bool locate(const QString& field, const QVariant& value);

    // The number of rows and other aggregates on the server, over the same criteria.
    qlonglong serverCount() const;
    QVariant aggregate(const QString& expression) const;
    // Several aggregates in one statement (footer figures), in the order given.
    QVariantList aggregates(const QStringList& expressions) const;

    // ---- Fields ----
    const QVector<Field>& fields() const { return m_fields; }
    int fieldIndex(const QString& name) const;
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    const Field& field(const QString& name) const;
    QVariant value(const QString& field) const;
    QVariant valueAt(int row, const QString& field) const;
    QString text(const QString& field) const;
    // Sets a value of the current row, starting to edit it when browsing. The value is converted
    // to the column's type; a text that does not convert raises ConversionError.
    void setValue(const QString& field, const QVariant& value);
    void setText(const QString& field, const QString& text) { setValue(field, text); }

    // ---- Editing ----
    void append();
    void edit();
    void post();
    void cancel();
    void remove();
    // Saves a pending row that has changes, drops one that has none.
    void checkBrowseMode();

    Connection* connection() const;
    // The statement and its values as they will run (for tests and benchmarks).
    QString selectStatement(int limit = -1, int offset = 0) const;
    QVariantList selectParams() const;

    static QVariant convert(const QVariant& value, QMetaType::Type type, const QString& fieldName);
    static QString displayText(const QVariant& value, QMetaType::Type type);

signals:
    void aboutToReset();
    void reset();
    void aboutToInsertRows(int first, int last);
    void rowsInserted(int first, int last);
    void aboutToRemoveRow(int row);
    void rowRemoved(int row);
    void rowChanged(int row);
    void currentChanged(int row);
    void stateChanged(db::DataSet::State state);
    void fieldValueChanged(const QString& field);

private:
    void loadFields();
    QString whereClause() const;
    QVariantList whereParams() const;
    QVector<QVector<QVariant>> readRows(const QString& sql, const QVariantList& params) const;
    void readBatch(int limit);
    bool isLocalRow(const QVector<QVariant>& row) const;
    void setState(State s);
    void run(const QVector<Hook>& hooks);
    void insertRow();
    void updateRow();
    QVariantList keyValues(const QVector<QVariant>& row) const;
    QString keyCondition(QVariantList* params, const QVector<QVariant>& row) const;
    QString rowCondition(QVariantList* params, const QVector<QVariant>& row, const QList<int>& compared) const;
    QString oldValueCondition(QVariantList* params, int i, const QVariant& old, const QString& prefix = {}) const;
    QList<int> writtenColumns() const;
    QList<int> storedColumns() const;
    QString lostInsertStatement(QVariantList* params, const QVariant& keyBefore) const;
    QString insertStatement(QVariantList* params) const;
    QString updateStatement(QVariantList* params) const;
    QString deleteStatement(QVariantList* params, const QVector<QVariant>& row) const;
    QString rowStatement() const; // one row of the table, by its key
    void rereadCurrent(const QVariantList& key);
    [[noreturn]] void conflict(const QString& text);
    void rereadAfterConflict();
    void dropCurrentRow();
    int autoKeyIndex() const;
    bool findLostInsert();
    void refreshLookups(const QString& localField);
    void followMaster();
    void checkRequired() const;
    bool isDataField(int i) const { return m_fields[i].kind == Field::Data; }
    QString columnExpr(int i) const;

    Connection* m_connection;
    QString m_table;          // the table written to (table data sets, or a query's update table)
    QString m_selectFrom;     // query data sets
    QString m_baseWhere;
    QVariantList m_baseParams;
    QString m_groupBy;
    QString m_orderBy;
    QString m_keysFirstColumn, m_keysFrom;
    bool m_isQuery = false;
    QStringList m_keyColumns;
    bool m_keySet = false;
    QStringList m_editable;   // query data sets: the columns the fixed update may change
    Criteria m_criteria;
    QVector<Field> m_fields;
    QVector<Field> m_extraFields; // lookups and calculated, added before open
    QHash<QString, Calc> m_calcs;
    QSet<QString> m_requiredOverride, m_notRequiredOverride;
    int m_batch = 200;
    bool m_readOnly = false;

    DataSet* m_master = nullptr;
    QString m_masterField, m_detailField;

    State m_state = State::Inactive;
    QVector<QVector<QVariant>> m_rows;
    bool m_more = false;
    int m_fetched = 0;            // rows read from the server (the offset of the next batch)
    QList<QVariantList> m_localKeys; // keys of rows added here since the rows were last read
    int m_current = -1;
    QVector<QVariant> m_buffer;   // the current row while editing or inserting
    QVector<QVariant> m_old;      // its values before editing
    QSet<int> m_modified;
    // An insert whose reply was lost: the highest key before it, until it is found or known
    // not to have been stored. The next save looks for it before inserting again.
    bool m_lostInsert = false;
    QVariant m_lostInsertKeyBefore;
};

} // namespace db

Q_DECLARE_METATYPE(db::DataSet::State)
