/*
 * Places children row by row in equal columns and reports the total height as the implicit height.
 */
#include "ui/components/TileGrid.h"

#include <algorithm>
#include <cmath>

namespace velmora::ui::components {

TileGrid::TileGrid(QQuickItem* parent) : ChildLayout(parent) {
    // A new minimum width or spacing schedules a polish, so several changes before a frame share
    // one pass.
    connect(this, &TileGrid::layoutChanged, this, &QQuickItem::polish);
}

int TileGrid::columnsFor(qreal width, qreal minCellWidth, qreal spacing) {
    // Adding one spacing to the width pairs each column with a gap: at 140 and 8, a width of 436
    // gives 444 / 148 = 3 columns, and 435 gives 2.
    return std::max(1, int(std::floor((width + spacing) / (minCellWidth + spacing))));
}

void TileGrid::arrange() {
    const int columns = columnsFor(width(), minCellWidth_, spacing_);
    const qreal cell = std::max<qreal>(0, (width() - spacing_ * (columns - 1)) / columns);
    qreal y = 0, rowHeight = 0;
    int column = 0;
    for (QQuickItem* child : placedChildren()) {
        // Wrapping waits for a next child, so a full last row adds no empty row below it.
        if (column == columns) {
            y += rowHeight + spacing_;
            rowHeight = 0;
            column = 0;
        }
        child->setWidth(cell);
        child->setHeight(child->implicitHeight());
        child->setPosition(QPointF(column * (cell + spacing_), y));
        rowHeight = std::max(rowHeight, child->height());
        ++column;
    }
    setImplicitHeight(y + rowHeight);
}

}  // namespace velmora::ui::components
