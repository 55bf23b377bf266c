/*
 * Measures distances on a spherical Earth and checks coordinate ranges, keeping no state.
 */
#include "standin/Geo.h"

#include <cmath>

namespace velmora::standin {

double distanceM(Point a, Point b) {
    constexpr double kEarthRadiusM = 6371000.0;
    constexpr double kRadians = M_PI / 180.0;
    double dLat = (b.lat - a.lat) * kRadians;
    double dLon = (b.lon - a.lon) * kRadians;
    double h = std::sin(dLat / 2) * std::sin(dLat / 2) +
               std::cos(a.lat * kRadians) * std::cos(b.lat * kRadians) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // Rounding can lift h just above 1 for opposite points, where asin would return NaN, so it is
    // capped.
    return 2 * kEarthRadiusM * std::asin(std::sqrt(std::fmin(1.0, h)));
}

bool isValidPoint(Point p) {
    return std::isfinite(p.lat) && std::isfinite(p.lon) && std::fabs(p.lat) <= 90 && std::fabs(p.lon) <= 180;
}

}  // namespace velmora::standin
