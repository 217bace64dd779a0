/*
 * Keeps every loaded cash movement in memory and shows only the lines that the last filter
 * produced. Each line points back into the movement list by index and carries its own balance.
 * setMovements replaces the movements and empties the lines, and applyFilter rebuilds the lines
 * through runningBalance. value, data and headerData all read through the lines, so movements must
 * be set before a filter shows anything. The view adds fixed row heights and single-row selection,
 * and paints a message at the top of an empty list.
 */
#include "cash/cashlist.h"

#include "reports/report.h"

#include <QHeaderView>
#include <QPainter>

namespace cash {

const QStringList& CashListModel::fields()
{
    static const QStringList f = {QStringLiteral("islemtarihi"), QStringLiteral("aciklama"), QStringLiteral("edGelir"),
                                  QStringLiteral("edGider"), QStringLiteral("Bakiye")};
    return f;
}

CashListModel::CashListModel(QObject* parent) : QAbstractTableModel(parent) {}

void CashListModel::setMovements(QVector<CashMovement> movements)
{
    // The lines are cleared along with the movements because their indexes point into the old
    // vector; keeping them would read the wrong movements or past the end.
    beginResetModel();
    m_movements = std::move(movements);
    m_lines.clear();
    endResetModel();
}

void CashListModel::applyFilter(const CashFilter& filter)
{
    beginResetModel();
    m_lines = runningBalance(m_movements, filter);
    endResetModel();
}

void CashListModel::clear() { setMovements({}); }

QVariant CashListModel::value(int row, const QString& field) const
{
    // A row outside the listed lines gives an empty QVariant instead of indexing m_lines.
    if (row < 0 || row >= m_lines.size())
        return {};
    const CashMovement& m = m_movements[m_lines[row].index];
    if (field == QLatin1String("islemtarihi"))
        return m.islemtarihi;
    if (field == QLatin1String("ID"))
        return m.id;
    if (field == QLatin1String("aciklama"))
        return m.aciklama;
    if (field == QLatin1String("edGelir"))
        return m.edGelir;
    if (field == QLatin1String("edGider"))
        return m.edGider;
    // The balance is the only value taken from the line rather than from the movement, and it goes
    // through fromTenThousandths before it is shown or exported.
    if (field == QLatin1String("Bakiye"))
        return fromTenThousandths(m_lines[row].bakiye);
    return {};
}

int CashListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_lines.size()); }

int CashListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(fields().size());
}

QVariant CashListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const QString& field = fields().at(index.column());
    if (role == Qt::DisplayRole)
        return reports::Report::displayText(value(index.row(), field));
    if (role == Qt::TextAlignmentRole)
        return index.column() >= 2 ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant CashListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return fields().value(section);
    return QString(); // the row indicator carries no numbers
}

CashListView::CashListView(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setMinimumWidth(16);
    horizontalHeader()->setHighlightSections(false);
}

void CashListView::setEmptyText(const QString& text)
{
    m_emptyText = text;
    viewport()->update();
}

void CashListView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    // The base paint runs first so the grid and headers are drawn. The message is added only when
    // a text is set and the model is missing or has no rows.
    if (m_emptyText.isEmpty() || (model() && model()->rowCount() > 0))
        return;
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    p.drawText(viewport()->rect().adjusted(8, 8, -8, -8), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               m_emptyText);
}

} // namespace cash
