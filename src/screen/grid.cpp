/*
 * Shows a data set's rows in a table view through a DataSetModel and keeps the view's current row
 * and the data set's in step both ways. followDataSet moves the view under m_syncing so no move
 * echoes back, and the currentRowChanged handler moves the data set unless rows are changing
 * (m_changing). Footer aggregates are fetched in one call and drawn by a GridFooter in a reserved
 * bottom viewport margin. Errors go to the nearest Screen's handler, else the application's.
 */
#include "screen/grid.h"

#include "screen/application.h"
#include "screen/errorhandler.h"
#include "screen/gridfooter.h"
#include "screen/screen.h"
#include "db/dataset.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <cmath>

namespace screen {

namespace {
// Backtick-quotes a field name for the SQL aggregate, doubling any backtick inside: a`b becomes
// `a``b`.
QString quotedColumn(const QString& field)
{
    QString s = field;
    s.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + s + QLatin1Char('`');
}
} // namespace

Grid::Grid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setAlternatingRowColors(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setMinimumWidth(16);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
}

void Grid::setTypingEdits(bool on)
{
    m_typingEdits = on;
    auto triggers = editTriggers();
    // Only AnyKeyPressed follows the switch; the other triggers set in the constructor stay.
    triggers.setFlag(QAbstractItemView::AnyKeyPressed, on);
    setEditTriggers(triggers);
}

void Grid::editCurrentRow()
{
    if (!m_model || m_model->rowCount() == 0)
        return;
    // With no current index the data set's row is used, then clamped to the model: a data set on
    // row -1 gives row 0.
    int row = currentIndex().isValid() ? currentIndex().row() : (m_ds ? m_ds->currentRow() : 0);
    row = std::clamp(row, 0, m_model->rowCount() - 1);
    int column = currentIndex().isValid() ? currentIndex().column() : 0;
    // When the chosen column is read-only, the first editable column of the row is taken; if none
    // is editable the cell is only made current.
    if (!(m_model->flags(m_model->index(row, column)) & Qt::ItemIsEditable))
        for (int c = 0; c < m_model->columnCount(); ++c)
            if (m_model->flags(m_model->index(row, c)) & Qt::ItemIsEditable) {
                column = c;
                break;
            }
    const QModelIndex idx = m_model->index(row, column);
    setFocus(Qt::OtherFocusReason);
    setCurrentIndex(idx);
    if (m_model->flags(idx) & Qt::ItemIsEditable)
        edit(idx);
}

void Grid::keyPressEvent(QKeyEvent* event)
{
    // Without typing edits, Enter on an editable cell opens its editor instead of the view's own
    // Enter handling; a modifier or an open editor lets the event through.
    if (!m_typingEdits && state() != QAbstractItemView::EditingState
        && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier
        && currentIndex().isValid() && (m_model->flags(currentIndex()) & Qt::ItemIsEditable)) {
        edit(currentIndex());
        event->accept();
        return;
    }
    const QString text = event->text();
    // Printable text without Ctrl or Alt, outside editing and with rows present, goes to the
    // incremental search instead of the view.
    if (!m_typingEdits && state() != QAbstractItemView::EditingState && !text.isEmpty() && text.at(0).isPrint()
        && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && m_model && m_model->rowCount() > 0) {
        // Letters typed in quick succession make one name to look for.
        if (!m_typedAt.isValid() || m_typedAt.elapsed() > QApplication::keyboardInputInterval())
            m_typed.clear();
        m_typed += text;
        m_typedAt.start();
        // The search field's column when one is set, else the current column; -1 from either is
        // lifted to 0.
        int column = m_searchField.isEmpty() ? std::max(0, currentIndex().column()) : columnOfField(m_searchField);
        column = std::max(0, column);
        const int start = std::max(0, currentIndex().row());
        const int rows = m_model->rowCount();
        // With 5 rows, current row 3 and a first letter, rows 4,0,1,2,3 are tried; for a longer
        // name 3,4,0,1,2, so a still-matching row stays.
        for (int i = 0; i < rows; ++i) {
            // The current row itself first while the name grows, the next ones for a new name.
            const int row = (start + (m_typed.size() > 1 ? i : i + 1)) % rows;
            const QString cell = m_model->index(row, column).data(Qt::DisplayRole).toString();
            if (cell.startsWith(m_typed, Qt::CaseInsensitive)) {
                // The match keeps the current column, not the search column, so only the row
                // changes.
                setCurrentIndex(m_model->index(row, std::max(0, currentIndex().column())));
                break;
            }
        }
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void Grid::fitColumns()
{
    if (!m_model)
        return;
    // At most a third of the screen's available width but never under 200 pixels; with no screen
    // 1366 is used, giving 455.
    const int widest = std::max(200, (screen() ? screen()->availableGeometry().width() : 1366) / 3);
    const int last = m_model->columnCount() - 1;
    // The last column is skipped, as the header stretches it; columns given a width in addColumn
    // keep it.
    for (int c = 0; c < last; ++c) {
        if (isColumnHidden(c) || m_widths.contains(m_columns.value(c).field))
            continue;
        int w = std::max(sizeHintForColumn(c), horizontalHeader()->sectionSizeHint(c));
        if (const QString total = footerText(m_columns.value(c).field); !total.isEmpty())
            w = std::max(w, fontMetrics().horizontalAdvance(total) + 12); // the total under it too
        setColumnWidth(c, std::min(w, widest));
    }
}

void Grid::setDataSet(db::DataSet* ds)
{
    m_ds = ds;
    // While rows come and go the view moves its own current index; those moves must not move
    // the data set (it is in the middle of changing). Connected before the model, so this runs
    // first at the start of a change and, connected after it, last at the end.
    auto begin = [this] { ++m_changing; };
    connect(ds, &db::DataSet::aboutToReset, this, begin);
    connect(ds, &db::DataSet::aboutToInsertRows, this, begin);
    connect(ds, &db::DataSet::aboutToRemoveRow, this, begin);
    auto* old = m_model;
    // The new model is set on the view before the old one is deleted.
    m_model = new db::DataSetModel(ds, this);
    auto end = [this] { m_changing = std::max(0, m_changing - 1); };
    connect(ds, &db::DataSet::reset, this, end);
    connect(ds, &db::DataSet::rowsInserted, this, end);
    connect(ds, &db::DataSet::rowRemoved, this, end);
    m_model->setColumns(m_columns);
    m_model->setErrorReporter([this](const std::exception& e) { reportError(e); });
    setModel(m_model);
    delete old;
    // Widths fixed in addColumn are reapplied by field name to the new model's columns.
    for (auto it = m_widths.begin(); it != m_widths.end(); ++it)
        if (int c = columnOfField(it.key()); c >= 0)
            setColumnWidth(c, it.value());

    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) {
                // Skipped while followDataSet moves the view, while rows change, and when the data
                // set is already on that row.
                if (m_syncing || m_changing > 0 || !current.isValid() || !m_ds || current.row() == m_ds->currentRow())
                    return;
                try {
                    m_ds->moveTo(current.row());
                } catch (const std::exception& e) {
                    // The pending row could not be saved: the grid stays on the data set's row.
                    followDataSet(m_ds->currentRow());
                    reportError(e);
                }
            });
    connect(ds, &db::DataSet::currentChanged, this, &Grid::followDataSet);
    connect(ds, &db::DataSet::reset, this, [this] {
        refreshFooter();
        fitColumns();
        viewport()->update();
    });
    connect(ds, &db::DataSet::rowRemoved, this, &Grid::refreshFooter);
    // The callback stays in the data set's afterPost list; the QPointer makes it do nothing once
    // the grid is gone.
    QPointer<Grid> self = this;
    ds->afterPost.append([self](db::DataSet&) {
        if (self)
            self->refreshFooter();
    });
    // Syncs the view to the data set's current row and fills the footer and widths for the rows
    // already there.
    followDataSet(ds->currentRow());
    refreshFooter();
    fitColumns();
}

Grid& Grid::addColumn(const QString& field, const QString& caption, int options, int width)
{
    db::DataSetModel::Column c;
    c.field = field;
    c.caption = caption;
    c.readOnly = options & ReadOnly;
    c.checkBox = options & CheckBox;
    if (c.checkBox)
        c.alignment = Qt::AlignCenter;
    m_columns << c;
    // A fixed width is remembered by field, so setDataSet and fitColumns respect it.
    if (width > 0)
        m_widths.insert(field, width);
    // With a model already set, the column appears at once: the model takes the new list, the
    // width goes to the new last column, and the current row is synced again.
    if (m_model) {
        m_model->setColumns(m_columns);
        if (width > 0)
            setColumnWidth(int(m_columns.size()) - 1, width);
        followDataSet(m_ds->currentRow());
        fitColumns();
    }
    return *this;
}

int Grid::columnOfField(const QString& field) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void Grid::reportError(const std::exception& e)
{
    // The screen's handler (its error mapping), else the application's; never through Qt's frames.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* s = qobject_cast<Screen*>(w)) {
            s->errors().handle(e, this);
            return;
        }
    if (auto* app = qobject_cast<Application*>(QCoreApplication::instance()); app && app->errorHandler()) {
        app->errorHandler()->handle(e, this);
        return;
    }
    qWarning("grid: %s", e.what());
}

void Grid::followDataSet(int row)
{
    if (!m_model)
        return;
    // m_syncing stops the currentRowChanged handler from moving the data set back while the view
    // moves here.
    m_syncing = true;
    // A row outside the model, such as -1, leaves the view with no current index.
    if (row < 0 || row >= m_model->rowCount()) {
        selectionModel()->clearCurrentIndex();
    } else {
        // The current column is kept where it exists; -1 becomes 0 and a column past the end is
        // clamped to the last.
        const int col = std::max(0, currentIndex().column());
        const QModelIndex idx = m_model->index(row, std::min(col, std::max(0, m_model->columnCount() - 1)));
        if (idx.isValid() && idx != currentIndex())
            selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        if (idx.isValid())
            scrollTo(idx);
    }
    m_syncing = false;
    verticalHeader()->viewport()->update();
}

void Grid::commitEdit()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// ---------------------------------------------------------------- empty text

void Grid::setEmptyText(const QString& text)
{
    m_emptyText = text;
    viewport()->update();
}

void Grid::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    // The empty text is drawn over the table's own painting only when there is no model or it has
    // no rows.
    if (m_emptyText.isEmpty() || (m_model && m_model->rowCount() > 0))
        return;
    QPainter p(viewport());
    p.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    p.drawText(viewport()->rect().adjusted(8, 8, -8, -8), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               m_emptyText);
}

// ---------------------------------------------------------------- footer

void Grid::addFooterSum(const QString& field, const QString& expression, const QString& format)
{
    m_footer << FooterItem{field, expression.isEmpty() ? QStringLiteral("SUM(%1)").arg(quotedColumn(field)) : expression,
                           format, {}};
    placeFooter();
    refreshFooter();
}

void Grid::addFooterCount(const QString& field, const QString& format)
{
    m_footer << FooterItem{field, QStringLiteral("COUNT(*)"), format, {}};
    placeFooter();
    refreshFooter();
}

QString Grid::footerText(const QString& field) const
{
    for (const FooterItem& f : m_footer)
        if (f.field.compare(field, Qt::CaseInsensitive) == 0)
            return f.text;
    return {};
}

void Grid::refreshFooter()
{
    if (m_footer.isEmpty())
        return;
    // Texts are cleared first, so a closed data set or a failed query leaves the footer blank.
    for (FooterItem& f : m_footer)
        f.text.clear();
    if (m_ds && m_ds->isOpen()) {
        // Every figure in one statement: over a query each would run the whole query again.
        QStringList expressions;
        for (const FooterItem& f : m_footer)
            expressions << f.expression;
        try {
            // Values match items by position; a missing value reads as a null QVariant.
            const QVariantList values = m_figures ? m_figures(*m_ds) : m_ds->aggregates(expressions);
            for (int i = 0; i < m_footer.size(); ++i) {
                FooterItem& f = m_footer[i];
                const QVariant v = values.value(i);
                QString value;
                // COUNT(*) and any figure under an integer-typed field show as rounded whole
                // numbers (12.6 shows 13); the rest use the double display text, with null as 0.
                bool whole = f.expression == QLatin1String("COUNT(*)");
                if (!whole && m_ds->hasField(f.field)) {
                    const auto t = m_ds->field(f.field).type;
                    whole = t == QMetaType::Int || t == QMetaType::UInt || t == QMetaType::LongLong
                            || t == QMetaType::ULongLong;
                }
                if (whole)
                    value = QString::number(qlonglong(std::llround(v.toDouble())));
                else
                    value = db::DataSet::displayText(v.isNull() ? 0.0 : v.toDouble(), QMetaType::Double);
                f.text = f.format.arg(value);
            }
        } catch (const std::exception& e) {
            qWarning("grid footer: %s", e.what());
        }
    }
    if (m_footerWidget)
        m_footerWidget->update();
}

void Grid::updateGeometries()
{
    QTableView::updateGeometries();
    placeFooter();
}

void Grid::placeFooter()
{
    // m_placing stops a nested call while this one changes the viewport margins.
    if (m_footer.isEmpty() || m_placing)
        return;
    m_placing = true;
    if (!m_footerWidget) {
        m_footerWidget = new GridFooter(this);
        m_footerWidget->show();
        // The footer repaints on horizontal scrolling and column resizes, since its texts follow
        // the header's sections.
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_footerWidget, qOverload<>(&QWidget::update));
        connect(horizontalHeader(), &QHeaderView::sectionResized, m_footerWidget, qOverload<>(&QWidget::update));
    }
    // The footer is the font's line height plus 8 pixels, reserved as the viewport's bottom
    // margin, which is reset only when it differs.
    const int h = fontMetrics().height() + 8;
    QMargins m = viewportMargins();
    if (m.bottom() != h) {
        m.setBottom(h);
        setViewportMargins(m);
    }
    const QRect vp = viewport()->geometry();
    // It sits just below the viewport, as wide as it, inside the reserved margin.
    m_footerWidget->setGeometry(vp.left(), vp.bottom() + 1, vp.width(), h);
    m_placing = false;
}

} // namespace screen
