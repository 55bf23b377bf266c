#pragma once

#include <QColor>
#include <QList>

namespace velmora::ui::theme {

// What a text needs against its ground to be read by people with low vision: 4.5 : 1, and 3 : 1
// for large text and for icons.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kLargeContrast = 3.0;

// The contrast ratio of two opaque colours as the accessibility guidelines compute it, 1 to 21.
double contrastRatio(const QColor& a, const QColor& b);

// `top`, with its alpha and `opacity` on top of that, as drawn over the opaque `under`.
QColor composite(const QColor& top, const QColor& under, qreal opacity = 1);

// The colour of `hue` that reads on every one of `grounds` with at least `ratio`: `hue` itself
// when it does, else the nearest lightness of it that does, darker over light grounds and lighter
// over dark ones.
QColor readableTone(const QColor& hue, const QList<QColor>& grounds, double ratio);

}  // namespace velmora::ui::theme
