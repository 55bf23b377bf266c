/*
 * Finds the scrolling view around an item by walking its visual parents; the class is matched by
 * name, which covers subclasses too.
 */
#include "ui/components/ScrollingList.h"

#include <QQuickItem>

namespace velmora::ui::components {

QQuickItem* listAround(const QQuickItem* item) {
    for (QQuickItem* above = item ? item->parentItem() : nullptr; above; above = above->parentItem()) {
        if (above->inherits("QQuickFlickable"))
            return above;
    }
    return nullptr;
}

// `list` must not be null.
QQuickItem* contentOf(const QQuickItem* list) { return list->property("contentItem").value<QQuickItem*>(); }

}  // namespace velmora::ui::components
