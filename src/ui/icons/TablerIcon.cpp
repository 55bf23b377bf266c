/*
 * Draws a named icon from path data that setName parses and keeps, so paint only has to scale and
 * stroke or fill it. An item without paths stays hidden with no implicit size.
 */
#include "ui/icons/TablerIcon.h"

#include "ui/icons/SvgPath.h"
#include "ui/icons/TablerIcons.h"

#include <QPainter>

namespace velmora::ui {

namespace {

constexpr qreal kViewBox = 24;

}  // namespace

TablerIcon::TablerIcon(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // Hidden until setName finds paths.
    setVisible(false);
}

void TablerIcon::setName(const QString& name) {
    if (name == name_)
        return;
    name_ = name;
    paths_.clear();
    for (const QString& data : TablerIcons::paths(name)) {
        QPainterPath path = parseSvgPath(data);
        // QPainterPath fills by the odd-even rule unless told otherwise, which would leave holes
        // where parts overlap.
        path.setFillRule(Qt::WindingFill);
        paths_.append(path);
    }
    filled_ = TablerIcons::isFilled(name);
    const qreal side = paths_.isEmpty() ? 0 : kViewBox;
    setImplicitSize(side, side);
    setVisible(!paths_.isEmpty());
    update();
    Q_EMIT nameChanged();
}

void TablerIcon::setColor(const QColor& color) {
    if (color == color_)
        return;
    color_ = color;
    update();
    Q_EMIT colorChanged();
}

void TablerIcon::paint(QPainter* painter) {
    if (paths_.isEmpty())
        return;
    const qreal scale = std::min(width(), height()) / kViewBox;
    painter->setRenderHint(QPainter::Antialiasing);
    // Centres the square drawing in the item: at 48 x 24 the scale is 1 and the drawing starts 12
    // from the left.
    painter->translate((width() - kViewBox * scale) / 2, (height() - kViewBox * scale) / 2);
    painter->scale(scale, scale);
    if (filled_) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(color_);
    } else {
        // The width is in view box units and grows with the icon: 2 becomes 4 at a side of 48.
        QPen pen(color_, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setMiterLimit(4);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
    }
    for (const QPainterPath& path : paths_)
        painter->drawPath(path);
}

}  // namespace velmora::ui
