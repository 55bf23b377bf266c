#pragma once

#include "standin/Store.h"

#include <cstdint>

namespace velmora::standin {

// Users for a scripted load, signed in with the test secret like the demo's: "load-driver-1" to
// "load-driver-N", each with a vehicle, and "load-helper-1" to "load-helper-N", ready to help and
// streaming their position near the demo's centre.
void seedLoadUsers(Store& store, std::uint32_t count);

}  // namespace velmora::standin
