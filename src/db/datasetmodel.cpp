/*
 * Adapts a DataSet to Qt's table model so grids can show and edit it. The constructor turns the
 * data set's reset, insert, remove and row-change signals into the model's begin/end calls, so
 * views hear of every change in the order Qt requires. Columns are a separate list of field names;
 * each cell read calls valueAt for that row and field, and each cell edit first moves the data set
 * to that row and then sets the field. Exceptions from edits and batch fetches go to the optional
 * reporter, and a failed fetch stops further fetching until the next reset.
 */
#include "db/datasetmodel.h"

#include <QtDebug>

namespace db {

// With no reporter set, the error is only logged and the caller just sees the false return.
void DataSetModel::report(const std::exception& e) const
{
    if (m_report)
        m_report(e);
    else
        qWarning("data set model: %s", e.what());
}

// Each begin call here relies on the data set emitting its about-to signal before the change and
// its done signal after it. A reset also clears m_fetchFailed, so fetching resumes once the rows
// have been read again.
DataSetModel::DataSetModel(DataSet* ds, QObject* parent) : QAbstractTableModel(parent), m_ds(ds)
{
    connect(ds, &DataSet::aboutToReset, this, [this] { beginResetModel(); });
    connect(ds, &DataSet::reset, this, [this] {
        m_fetchFailed = false;
        endResetModel();
    });
    connect(ds, &DataSet::aboutToInsertRows, this, [this](int f, int l) { beginInsertRows({}, f, l); });
    connect(ds, &DataSet::rowsInserted, this, [this] { endInsertRows(); });
    connect(ds, &DataSet::aboutToRemoveRow, this, [this](int r) { beginRemoveRows({}, r, r); });
    connect(ds, &DataSet::rowRemoved, this, [this] { endRemoveRows(); });
    // Repaints every column of the row. With no columns, index(r, -1) would be invalid, so nothing
    // is emitted.
    connect(ds, &DataSet::rowChanged, this, [this](int r) {
        if (r >= 0 && !m_columns.isEmpty())
            emit dataChanged(index(r, 0), index(r, m_columns.size() - 1));
    });
}

// A reset rather than an insert, because the whole column list may change size and order.
void DataSetModel::setColumns(const QVector<Column>& columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void DataSetModel::addColumn(const QString& field, const QString& caption, bool readOnly, bool checkBox)
{
    beginInsertColumns({}, m_columns.size(), m_columns.size());
    m_columns << Column{field, caption, readOnly, checkBox};
    endInsertColumns();
}

// Matches field names regardless of case and returns -1 when no column shows the field.
int DataSetModel::columnOf(const QString& field) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int DataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_ds->rowCount(); }
int DataSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_columns.size(); }

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    // A column naming a field the data set lacks shows an empty cell instead of throwing.
    if (!index.isValid() || index.column() >= m_columns.size() || !m_ds->hasField(m_columns[index.column()].field))
        return {};
    try {
        return value(index, role);
    } catch (const std::exception& e) {
        // Painting asks again and again: a value that cannot be shown is left empty and logged.
        qWarning("data set model: %s", e.what());
        return {};
    }
}

QVariant DataSetModel::value(const QModelIndex& index, int role) const
{
    const Column& c = m_columns[index.column()];
    const QVariant v = m_ds->valueAt(index.row(), c.field);
    switch (role) {
    case Qt::DisplayRole:
        // A check-box column shows no text, only its check state.
        return c.checkBox ? QVariant() : QVariant(DataSet::displayText(v, m_ds->field(c.field).type));
    case Qt::EditRole: {
        // A decimal is edited as the operator reads it (1.234,50) in a plain line editor; what
        // is typed back goes through the data set's conversion, which reads either mark.
        const auto t = m_ds->field(c.field).type;
        if (!c.checkBox && !v.isNull() && (t == QMetaType::Double || t == QMetaType::Float))
            return DataSet::displayText(v, t);
        return v;
    }
    case Qt::CheckStateRole:
        if (c.checkBox)
            return v.toInt() == 1 ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole: {
        const auto t = m_ds->field(c.field).type;
        // Double, Int and LongLong columns are right-aligned whatever the column's alignment says;
        // every other type uses the column's setting.
        if (t == QMetaType::Double || t == QMetaType::Int || t == QMetaType::LongLong)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(c.alignment);
    }
    default:
        return {};
    }
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return false;
    const Column& c = m_columns[index.column()];
    try {
        // If the data set cannot move to the row, the edit is refused and the view keeps its old
        // value.
        if (!m_ds->moveTo(index.row()))
            return false;
        if (role == Qt::CheckStateRole && c.checkBox) {
            // The tick state is stored as 1 or 0, so it matches what CheckStateRole shows.
            m_ds->setValue(c.field, Qt::CheckState(value.toInt()) == Qt::Checked ? 1 : 0);
            return true;
        }
        if (role != Qt::EditRole)
            return false;
        m_ds->setValue(c.field, value);
        return true;
    } catch (const std::exception& e) {
        report(e);
        return false;
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section == m_ds->currentRow() ? QStringLiteral("▶") : QString();
    return section < m_columns.size() ? m_columns[section].caption : QString();
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Column& c = m_columns[index.column()];
    // A cell is editable only when the column, the data set and the field all allow it. A field
    // whose kind is not Data is never editable.
    bool editable = !c.readOnly && !m_ds->isReadOnly() && m_ds->hasField(c.field);
    if (editable) {
        const Field& fd = m_ds->field(c.field);
        editable = fd.kind == Field::Data && !fd.readOnly;
    }
    if (editable)
        f |= c.checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

bool DataSetModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !m_fetchFailed && m_ds->canFetchMore();
}

void DataSetModel::fetchMore(const QModelIndex& parent)
{
    if (parent.isValid())
        return;
    try {
        m_ds->fetchMore();
    } catch (const std::exception& e) {
        // Not asked again until the rows are read anew: the view would ask at every scroll.
        m_fetchFailed = true;
        report(e);
    }
}

} // namespace db
