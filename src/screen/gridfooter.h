#pragma once
// The footer row of a Grid: the totals and counts under their columns.
#include <QWidget>

namespace screen {

class Grid;

class GridFooter : public QWidget {
    Q_OBJECT
public:
    explicit GridFooter(Grid* grid);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Grid* m_grid;
};

} // namespace screen
