#pragma once

#include "model/LatLon.h"

namespace velmora::ui::screens {

// Where every map of the client opens when the device position is unknown.
inline constexpr model::LatLon DEFAULT_CENTER{55.7522, 37.6156};

inline constexpr double kHomeMapZoom = 13.0;
inline constexpr double kPickerZoom = 15.0;
// How far around its centre the home map asks for helpers, requests and places.
inline constexpr qint32 kNearbyRadiusM = 5000;

}  // namespace velmora::ui::screens
