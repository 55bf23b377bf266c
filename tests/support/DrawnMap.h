#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

#include "model/LatLon.h"

namespace velmora::test {

// What a MapView shows, read from the window's picture: the page draws in a web view, out of reach
// of the item tree, so only the pixels tell whether a marker is on the map. The view is taken to
// be where it opened (its first centre and zoom), as the fixtures leave it.
class DrawnMap {
public:
    DrawnMap(QQuickWindow* window, QQuickItem* map);

    // Waits until the point of the map shows the colour (a marker's fill), as long as a page takes
    // to load and draw.
    ::testing::AssertionResult shows(model::LatLon point, const QColor& color) const;

    // Waits until a marker of the colour shows somewhere in the map's view, wherever the page moved it.
    ::testing::AssertionResult showsSomewhere(const QColor& color) const;

    // Waits until the notice the page shows when it draws without its base map reads the text
    // (empty: the page shows none).
    ::testing::AssertionResult notes(const QString& notice) const;

    // Where the point lies in the window, by the map library's 512-pixel Web Mercator tiles.
    QPointF windowPoint(model::LatLon point) const;

private:
    QQuickWindow* window_;
    QQuickItem* map_;
    model::LatLon center_;
    double zoom_ = 0;
};

// The colours of the page's markers.
namespace marker {
inline const QColor kTarget{0xC6, 0x28, 0x28};
inline const QColor kHelper{0x2E, 0x7D, 0x32};
inline const QColor kRequest{0xD8, 0x43, 0x15};
inline const QColor kMe{0x15, 0x65, 0xC0};
inline const QColor kTrack{0x15, 0x65, 0xC0};
}  // namespace marker

}  // namespace velmora::test
