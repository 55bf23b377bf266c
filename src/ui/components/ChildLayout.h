#pragma once

#include <QQuickItem>

namespace velmora::ui::components {

// A layout item that places its children itself in updatePolish(): it asks for a new polish when a
// child comes or goes, changes its implicit size or visibility, and when its own width changes.
class ChildLayout : public QQuickItem {
    Q_OBJECT

public:
    explicit ChildLayout(QQuickItem* parent = nullptr) : QQuickItem(parent) {}

protected:
    // The children to place: the visible ones, without the repeaters that make them.
    QList<QQuickItem*> placedChildren() const;

    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
};

}  // namespace velmora::ui::components
