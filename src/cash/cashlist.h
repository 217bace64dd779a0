#pragma once
// The list of the cash movement query: the loaded movements narrowed by the filter, each with
// its running balance (a table model over the rows in memory), and the view that shows it with
// a row indicator and a fixed text while it has no rows.
#include "cash/cashbook.h"

#include <QAbstractTableModel>
#include <QTableView>

namespace cash {

class CashListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The columns, in order, each headed by its field name; Bakiye is the running balance.
    static const QStringList& fields();

    explicit CashListModel(QObject* parent = nullptr);

    // Replaces the loaded movements (the list shows none until the next filter).
    void setMovements(QVector<CashMovement> movements);
    const QVector<CashMovement>& movements() const { return m_movements; }
    // Applies the filter to the loaded movements and computes the balances again from zero.
    void applyFilter(const CashFilter& filter);
    void clear();

    const QVector<CashLine>& lines() const { return m_lines; }
    // The value of a field on a listed row (Bakiye as money).
    QVariant value(int row, const QString& field) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVector<CashMovement> m_movements;
    QVector<CashLine> m_lines;
};

class CashListView : public QTableView {
    Q_OBJECT
public:
    explicit CashListView(QWidget* parent = nullptr);
    void setEmptyText(const QString& text);
    QString emptyText() const { return m_emptyText; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_emptyText;
};

} // namespace cash
