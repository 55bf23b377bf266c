/*
 * Derives when a search may be extended or professionals called; without the stored time it counts
 * from, the answer is nullopt, which RequestFlow treats as too early.
 */
#include "standin/RequestTiming.h"

namespace velmora::standin {

std::optional<TimePoint> RequestTiming::extendAvailableAt(const Request& request) const {
    if (!request.expiresAt)
        return std::nullopt;
    return *request.expiresAt - extendBefore;
}

std::optional<TimePoint> RequestTiming::prosAvailableAt(const Request& request) const {
    if (!request.publishedAt)
        return std::nullopt;
    return *request.publishedAt + prosAfter;
}

// Explicit options win over the reference values; lifetime alone falls back to a fixed 60 minutes.
RequestTiming TimingOptions::resolve(const geo::WaveParams& params) const {
    using std::chrono::minutes;
    return {lifetime.value_or(minutes(60)), extendBefore.value_or(minutes(params.remindBeforeMin)),
            prosAfter.value_or(minutes(params.prosManualMin))};
}

}  // namespace velmora::standin
