#include "ui/icons/TablerIcon.h"

#include "ui/icons/SvgPath.h"
#include "ui/icons/TablerIcons.h"

#include <QPainter>

namespace velmora::ui {

namespace {

constexpr qreal kViewBox = 24;

}  // namespace

TablerIcon::TablerIcon(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setVisible(false);
}

void TablerIcon::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    m_paths.clear();
    for (const QString& data : TablerIcons::paths(name)) {
        QPainterPath path = parseSvgPath(data);
        path.setFillRule(Qt::WindingFill);
        m_paths.append(path);
    }
    m_filled = TablerIcons::isFilled(name);
    const qreal side = m_paths.isEmpty() ? 0 : kViewBox;
    setImplicitSize(side, side);
    setVisible(!m_paths.isEmpty());
    update();
    Q_EMIT nameChanged();
}

void TablerIcon::setColor(const QColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
    Q_EMIT colorChanged();
}

void TablerIcon::paint(QPainter* painter)
{
    if (m_paths.isEmpty())
        return;
    const qreal scale = std::min(width(), height()) / kViewBox;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate((width() - kViewBox * scale) / 2, (height() - kViewBox * scale) / 2);
    painter->scale(scale, scale);
    if (m_filled) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(m_color);
    } else {
        QPen pen(m_color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setMiterLimit(4);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
    }
    for (const QPainterPath& path : m_paths)
        painter->drawPath(path);
}

}  // namespace velmora::ui
