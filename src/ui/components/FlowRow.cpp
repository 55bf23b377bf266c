#include "ui/components/FlowRow.h"

namespace velmora::ui::components {

FlowRow::FlowRow(QQuickItem* parent) : QQuickItem(parent) {
    connect(this, &FlowRow::spacingChanged, this, &QQuickItem::polish);
}

void FlowRow::watch(QQuickItem* child) {
    for (auto signal :
         {&QQuickItem::implicitWidthChanged, &QQuickItem::implicitHeightChanged, &QQuickItem::visibleChanged})
        connect(child, signal, this, &QQuickItem::polish);
}

void FlowRow::itemChange(ItemChange change, const ItemChangeData& data) {
    if (change == ItemChildAddedChange) {
        watch(data.item);
        polish();
    } else if (change == ItemChildRemovedChange) {
        disconnect(data.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, data);
}

void FlowRow::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.width() != oldGeometry.width())
        polish();
}

void FlowRow::updatePolish() {
    qreal x = 0, y = 0, lineHeight = 0, widest = 0;
    for (QQuickItem* child : childItems()) {
        if (!child->isVisible())
            continue;
        const qreal w = std::min(child->implicitWidth(), width() > 0 ? width() : child->implicitWidth());
        if (x > 0 && x + w > width()) {
            x = 0;
            y += lineHeight + lineSpacing_;
            lineHeight = 0;
        }
        child->setPosition(QPointF(x, y));
        child->setSize(QSizeF(w, child->implicitHeight()));
        x += w + spacing_;
        widest = std::max(widest, x - spacing_);
        lineHeight = std::max(lineHeight, child->implicitHeight());
    }
    setImplicitSize(widest, y + lineHeight);
}

}  // namespace velmora::ui::components
