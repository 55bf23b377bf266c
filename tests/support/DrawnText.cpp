/*
 * Counts the colours drawn in a rectangle of the picture and derives from them the most frequent
 * one, taken as the ground, and the highest contrast against it.
 */
#include "support/DrawnText.h"

#include <QHash>

#include <algorithm>

#include "ui/theme/Contrast.h"

namespace velmora::test {

namespace {

// Rounds outwards, so pixels the rectangle covers in part count too, then clips to the picture; a
// rectangle wholly outside gives no pixels.
QRect devicePixels(const QImage& picture, const QRectF& rect) {
    const qreal ratio = picture.devicePixelRatio();
    return QRectF(rect.topLeft() * ratio, rect.size() * ratio).toAlignedRect() & picture.rect();
}

// Each opaque colour of the rectangle with how many of its pixels show it.
QHash<QRgb, int> coloursIn(const QImage& picture, const QRectF& rect) {
    const QRect pixels = devicePixels(picture, rect);
    QHash<QRgb, int> counts;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            ++counts[picture.pixel(x, y) | 0xFF000000u];
    return counts;
}

}  // namespace

// An invalid colour when the rectangle holds no pixels.
QColor groundIn(const QImage& picture, const QRectF& rect) {
    const QHash<QRgb, int> counts = coloursIn(picture, rect);
    const auto most = std::max_element(counts.cbegin(), counts.cend());
    return most == counts.cend() ? QColor() : QColor::fromRgb(most.key());
}

// Starts from 1, the ratio of a colour to itself, which is also the result for a rectangle of one
// colour.
double drawnContrast(const QImage& picture, const QRectF& rect) {
    const QColor ground = groundIn(picture, rect);
    double most = 1;
    for (const QRgb colour : coloursIn(picture, rect).keys())
        most = std::max(most, ui::theme::contrastRatio(QColor::fromRgb(colour), ground));
    return most;
}

}  // namespace velmora::test
