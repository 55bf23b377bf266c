#include "ui/components/FlowRow.h"

namespace velmora::ui::components {

FlowRow::FlowRow(QQuickItem* parent) : ChildLayout(parent) {
    connect(this, &FlowRow::spacingChanged, this, &QQuickItem::polish);
}

void FlowRow::updatePolish() {
    qreal x = 0, y = 0, lineHeight = 0, widest = 0;
    for (QQuickItem* child : placedChildren()) {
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
