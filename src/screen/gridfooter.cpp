/*
 * Paints a grid's footer: a window-coloured strip with a line along its top, and each footer
 * item's text right-aligned within its column's header section, so the texts follow scrolling and
 * resizing; items for hidden or unknown columns are skipped.
 */
#include "screen/gridfooter.h"

#include "screen/grid.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOption>

namespace screen {

GridFooter::GridFooter(Grid* grid) : QWidget(grid), m_grid(grid) { setAutoFillBackground(true); }

void GridFooter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.setPen(palette().mid().color());
    p.drawLine(rect().topLeft(), rect().topRight());
    p.setPen(palette().windowText().color());
    QHeaderView* header = m_grid->horizontalHeader();
    for (const Grid::FooterItem& item : m_grid->footerItems()) {
        const int col = m_grid->columnOfField(item.field);
        if (col < 0 || header->isSectionHidden(col))
            continue;
        const int x = header->sectionViewportPosition(col);
        // The text cell is inset 3 pixels on each side of the section.
        const QRect cell(x + 3, 0, header->sectionSize(col) - 6, height());
        p.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, item.text);
    }
}

} // namespace screen
