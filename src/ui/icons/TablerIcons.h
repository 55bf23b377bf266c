#pragma once

#include <QString>
#include <QStringList>

namespace velmora::ui {

// The client's icon set: SVG path data by icon name, built on first use.
class TablerIcons {
public:
    // The icon's path data in drawing order; empty for a name the set lacks.
    static QStringList paths(const QString& name);

    // Every name, in table order.
    static QStringList names();

    // Icons whose name ends with "-filled" are filled; the others are drawn as strokes.
    static bool isFilled(const QString& name);
};

}  // namespace velmora::ui
