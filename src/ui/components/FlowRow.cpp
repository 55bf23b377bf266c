#include "ui/components/FlowRow.h"

#include <limits>

namespace velmora::ui::components {

FlowRow::FlowRow(QQuickItem* parent) : ChildLayout(parent) {
    connect(this, &FlowRow::spacingChanged, this, &QQuickItem::polish);
}

void FlowRow::arrange() {
    // Until its layout has given it a width, the row is as wide as its children want, as a text is:
    // a row made at no width would otherwise stand one child a line, many times its height.
    const qreal room = width() > 0 ? width() : std::numeric_limits<qreal>::infinity();
    qreal x = 0, y = 0, lineHeight = 0, widest = 0;
    for (QQuickItem* child : placedChildren()) {
        const qreal w = std::min(child->implicitWidth(), room);
        if (x > 0 && x + w > room) {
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
