#pragma once

#include <chrono>
#include <optional>

#include "geo/WaveParams.h"
#include "standin/State.h"

namespace velmora::standin {

// When an open request's moments fall: how long its search lasts, how long before its end the owner
// may extend it, and how long after publication the pros may be called. A test run shortens them so
// each moment comes within seconds instead of within the hour.
struct RequestTiming {
    std::chrono::seconds lifetime;
    std::chrono::seconds extendBefore;
    std::chrono::seconds prosAfter;

    std::optional<TimePoint> extendAvailableAt(const Request& request) const;
    std::optional<TimePoint> prosAvailableAt(const Request& request) const;
};

// The timings given on the command line, the service's own (an hour's search, the reference's
// reminder and pros minutes) for the rest.
struct TimingOptions {
    std::optional<std::chrono::seconds> lifetime;
    std::optional<std::chrono::seconds> extendBefore;
    std::optional<std::chrono::seconds> prosAfter;

    RequestTiming resolve(const geo::WaveParams& params) const;
};

}  // namespace velmora::standin
