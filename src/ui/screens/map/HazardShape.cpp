/*
 * Computes the warning triangle's outer and inner outlines from the size of the drawing area.
 */
#include "ui/screens/map/HazardShape.h"

namespace velmora::ui::screens {

HazardShape::HazardShape(QObject* parent) : QObject(parent) {}

QList<QPointF> HazardShape::outer(double w, double h) { return {{w / 2, 0}, {w, h}, {0, h}, {w / 2, 0}}; }

QList<QPointF> HazardShape::inner(double w, double h) {
    // The inset follows the width alone: a width of 100 puts the inner tip at y = 27.
    const double m = 0.27 * w;
    return {{w / 2, m}, {w - 0.9 * m, h - 0.55 * m}, {0.9 * m, h - 0.55 * m}, {w / 2, m}};
}

}  // namespace velmora::ui::screens
