#pragma once

#include <QtQml/qqmlregistration.h>
#include "ui/components/ChildLayout.h"

namespace velmora::ui::components {

// An adaptive grid: as many columns as fit at `minCellWidth`, sharing the width equally with
// `spacing` between columns and rows. Children are laid out in order, each as wide as a column and
// as tall as it wants; a row is as tall as its tallest child.
class TileGrid : public velmora::ui::components::ChildLayout {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal minCellWidth MEMBER minCellWidth_ NOTIFY layoutChanged)
    Q_PROPERTY(qreal spacing MEMBER spacing_ NOTIFY layoutChanged)

public:
    explicit TileGrid(QQuickItem* parent = nullptr);

    // At least one column, however narrow the width.
    static int columnsFor(qreal width, qreal minCellWidth, qreal spacing);

Q_SIGNALS:
    void layoutChanged();

protected:
    void arrange() override;

private:
    qreal minCellWidth_ = 140;
    qreal spacing_ = 8;
};

}  // namespace velmora::ui::components
