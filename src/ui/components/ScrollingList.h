#pragma once

class QQuickItem;

namespace velmora::ui::components {

// The nearest scrolling view (a Flickable, a ListView, a ScrollView's) that holds `item`; null for none.
QQuickItem* listAround(const QQuickItem* item);

// What a scrolling view moves as it scrolls: the parent of what it shows.
QQuickItem* contentOf(const QQuickItem* list);

}  // namespace velmora::ui::components
