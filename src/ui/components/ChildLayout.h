#pragma once

#include <QQuickItem>

namespace velmora::ui::components {

// A layout item that places its children itself: it asks for a new polish when a child comes or
// goes, changes its implicit size or visibility.
//
// It places them at once when it is complete and when its width changes. A list view reads a new
// row's height right after making it, before any polish: a row whose height changed only later
// would be moved and, at the end of a fast-moving list, dropped and made again without end.
class ChildLayout : public QQuickItem {
    Q_OBJECT

public:
    explicit ChildLayout(QQuickItem* parent = nullptr) : QQuickItem(parent) {}

protected:
    // Places the children and sets the implicit size they take.
    virtual void arrange() = 0;
    // The children to place: the visible ones, without the repeaters that make them.
    QList<QQuickItem*> placedChildren() const;

    void componentComplete() override;
    void updatePolish() override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
};

}  // namespace velmora::ui::components
