#pragma once

#include "model/Record.h"

namespace velmora::model {

// A point in degrees: on the wire wherever a point travels whole, and inside the client for
// positions, picked points and map centres.
struct LatLon {
    double lat = 0;
    double lon = 0;

    bool operator==(const LatLon&) const = default;
};

constexpr auto describe(RecordTag<LatLon>) {
    return std::tuple{required("lat", &LatLon::lat), required("lon", &LatLon::lon)};
}

}  // namespace velmora::model
