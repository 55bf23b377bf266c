#pragma once

#include "model/LatLon.h"

#include <QString>

namespace velmora::data {

// A point chosen on the map picker, and what it was chosen for ("request", "home", "here", "pro").
struct Picked {
    QString purpose;
    model::LatLon point;

    bool operator==(const Picked&) const = default;
};

}  // namespace velmora::data
