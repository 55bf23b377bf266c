/*
 * Runs a subclass's arrange() at once on completion and on a width change, and through Qt Quick's
 * polish step when the children change. Several child changes before a frame thus share one
 * arrangement.
 */
#include "ui/components/ChildLayout.h"

namespace velmora::ui::components {

QList<QQuickItem*> ChildLayout::placedChildren() const {
    QList<QQuickItem*> placed;
    for (QQuickItem* child : childItems())
        if (child->isVisible() && !child->inherits("QQuickRepeater"))
            placed.append(child);
    return placed;
}

void ChildLayout::componentComplete() {
    QQuickItem::componentComplete();
    arrange();
}

void ChildLayout::updatePolish() { arrange(); }

void ChildLayout::itemChange(ItemChange change, const ItemChangeData& data) {
    if (change == ItemChildAddedChange) {
        for (auto signal :
             {&QQuickItem::implicitWidthChanged, &QQuickItem::implicitHeightChanged, &QQuickItem::visibleChanged})
            connect(data.item, signal, this, &QQuickItem::polish);
        polish();
    } else if (change == ItemChildRemovedChange) {
        // A child moved to another parent lives on, and its signals must no longer polish this
        // item.
        disconnect(data.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, data);
}

void ChildLayout::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Height is left out: arrange() sets the implicit height, which can change the height and
    // would call it again from within itself.
    if (newGeometry.width() != oldGeometry.width() && isComponentComplete())
        arrange();
}

}  // namespace velmora::ui::components
