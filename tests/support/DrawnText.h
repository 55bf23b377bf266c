#pragma once

#include <QColor>
#include <QImage>
#include <QRectF>

namespace velmora::test {

// What a window's picture shows of a text, as a reader meets it: the rectangles are in the window's
// coordinates, the picture in its device pixels.

// The colour most of the rectangle is drawn in: the ground around the text's letters.
QColor groundIn(const QImage& picture, const QRectF& rect);

// The contrast ratio between the rectangle's ground and the colour drawn there that stands out from
// it most: the text's letters where they are drawn whole.
double drawnContrast(const QImage& picture, const QRectF& rect);

}  // namespace velmora::test
