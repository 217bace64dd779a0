#pragma once
// The grid of every screen, over a data set: captions, read-only and check-box columns (1 and
// 0), a row indicator, the text shown when there are no rows, a footer with totals and counts
// under named columns (SQL aggregates over the same conditions as the rows, refreshed when the
// rows are read again or a row is saved), rows read in batches as it scrolls, and a current
// row that follows the data set's and moves it.
//
//   grid->setDataSet(quSiparis);
//   grid->addColumn("SiparisNo", "Sipariş No", Grid::ReadOnly);
//   grid->addColumn("Odendi", "Ödendi", Grid::CheckBox);
//   grid->setEmptyText("Kriterlere Uygun Veri Bulunamadı");
//   grid->addFooterSum("Tutar");                    // SUM(`Tutar`)
//   grid->addFooterSum("Toplam", "SUM(Miktar * Fiyat)");
//   grid->addFooterCount("SiparisNo", "%1 kayıt");
#include "db/datasetmodel.h"

#include <QElapsedTimer>
#include <QTableView>
#include <functional>

namespace screen {

class GridFooter;

class Grid : public QTableView {
    Q_OBJECT
public:
    enum ColumnOption { Editable = 0, ReadOnly = 1, CheckBox = 2 };
    struct FooterItem {
        QString field;
        QString expression; // SQL aggregate, e.g. SUM(`Tutar`) or COUNT(*)
        QString format;     // %1 stands for the value
        QString text;       // as shown
    };

    explicit Grid(QWidget* parent = nullptr);

    void setDataSet(db::DataSet* dataSet);
    db::DataSet* dataSet() const { return m_ds; }
    db::DataSetModel* dataModel() const { return m_model; }

    // A column showing a field; options combine ColumnOption values; width 0 lets it size itself.
    Grid& addColumn(const QString& field, const QString& caption, int options = Editable, int width = 0);
    int columnOfField(const QString& field) const;

    void setEmptyText(const QString& text);
    QString emptyText() const { return m_emptyText; }

    // A total under the field's column: SUM of the field, or the given aggregate expression.
    void addFooterSum(const QString& field, const QString& expression = {}, const QString& format = QStringLiteral("%1"));
    // The number of rows under the field's column.
    void addFooterCount(const QString& field, const QString& format = QStringLiteral("%1"));
    const QList<FooterItem>& footerItems() const { return m_footer; }
    // The footer's figures, in the order the items were added, from the screen's own statement
    // instead of the data set's aggregates over its query: for a grouped list whose figures are
    // sums over the rows beneath the groups, which need no grouping to add up.
    using FooterFigures = std::function<QVariantList(const db::DataSet&)>;
    void setFooterFigures(FooterFigures figures) { m_figures = std::move(figures); }
    // The footer text under a field's column (empty when there is none).
    QString footerText(const QString& field) const;
    void refreshFooter();
    // Writes an open cell editor's text into the data set (before a key saves the row).
    void commitEdit();
    // Shows an error of the grid's own work (a cell that does not convert, a row that cannot be
    // saved or read) through the screen's error handler, else the application's.
    void reportError(const std::exception& e);

    // Whether typing on a cell starts editing it (the default). Without it, editing starts with
    // F2, a double-click or Enter, and typing jumps to the next row whose cell in the current
    // column begins with what was typed (reference lists, where a search must not overwrite).
    void setTypingEdits(bool on);
    // The column typing looks in (without typing edits); the current column when not set.
    void setSearchField(const QString& field) { m_searchField = field; }
    bool typingEdits() const { return m_typingEdits; }
    // Moves to the first editable cell of the current row and opens its editor.
    void editCurrentRow();

    // Sizes every column without a width of its own to its caption and the rows shown (at
    // most a third of the screen's width); the last column takes what is left. Done whenever
    // the rows are read again.
    void fitColumns();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;

private:
    void followDataSet(int row);
    void placeFooter();

    db::DataSet* m_ds = nullptr;
    db::DataSetModel* m_model = nullptr;
    QString m_emptyText;
    QList<FooterItem> m_footer;
    GridFooter* m_footerWidget = nullptr;
    FooterFigures m_figures;
    QVector<db::DataSetModel::Column> m_columns;
    QHash<QString, int> m_widths;
    bool m_syncing = false;
    int m_changing = 0;
    bool m_placing = false;
    bool m_typingEdits = true;
    QString m_searchField;
    QString m_typed;
    QElapsedTimer m_typedAt;
};

} // namespace screen
