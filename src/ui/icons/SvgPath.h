#pragma once

#include <QPainterPath>
#include <QStringView>

namespace velmora::ui {

// Reads SVG path data ("d" attribute syntax: absolute and relative moves, lines, curves and
// arcs). Like an SVG renderer, it keeps what it read up to the first malformed command.
QPainterPath parseSvgPath(QStringView data);

}  // namespace velmora::ui
