#pragma once

#include <QStringView>

#include <span>

namespace velmora::ui {

struct IconPaths {
    QStringView name;
    std::span<const QStringView> paths;  // SVG path data in the 24-unit box, in drawing order
};

// The icon set as generated from the pinned package, in table order.
std::span<const IconPaths> tablerIconPaths();

}  // namespace velmora::ui
