#pragma once
// A table model over a DataSet for grids: the columns shown are named fields; rows are read
// from the server in batches as the view scrolls (canFetchMore / fetchMore); editing a cell
// moves the data set to that row and sets the field. Check-box columns show 1 as ticked and
// store 1 and 0. An error of the view's own calls (a cell that does not convert, a row that
// cannot be saved or read) never travels through the view's frames: it goes to the error
// reporter and the call returns false.
#include "db/dataset.h"

#include <QAbstractTableModel>
#include <exception>
#include <functional>

namespace db {

class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString caption;
        bool readOnly = false;
        bool checkBox = false;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };

    using ErrorReporter = std::function<void(const std::exception&)>;

    explicit DataSetModel(DataSet* dataSet, QObject* parent = nullptr);

    // Where errors of setData and fetchMore go; without a reporter they are logged.
    void setErrorReporter(ErrorReporter reporter) { m_report = std::move(reporter); }

    void setColumns(const QVector<Column>& columns);
    void addColumn(const QString& field, const QString& caption, bool readOnly = false, bool checkBox = false);
    const QVector<Column>& columns() const { return m_columns; }
    int columnOf(const QString& field) const;
    DataSet* dataSet() const { return m_ds; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    void report(const std::exception& e) const;
    QVariant value(const QModelIndex& index, int role) const;

    DataSet* m_ds;
    ErrorReporter m_report;
    bool m_fetchFailed = false;
    QVector<Column> m_columns;
};

} // namespace db
