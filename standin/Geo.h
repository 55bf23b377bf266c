#pragma once

namespace velmora::standin {

struct Point {
    double lat = 0;
    double lon = 0;
};

// Great-circle distance in metres.
double distanceM(Point a, Point b);

// A plausible latitude and longitude (finite, within the globe's ranges).
bool isValidPoint(Point p);

}  // namespace velmora::standin
