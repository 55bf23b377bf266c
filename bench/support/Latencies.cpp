#include "support/Latencies.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace velmora::bench {

Clock::duration Latencies::quantile(double share) const {
    if (delays_.empty())
        return {};
    std::vector<Clock::duration> sorted = delays_;
    std::sort(sorted.begin(), sorted.end());
    // The nearest-rank form: the smallest sample with at least `share` of all at or below it.
    const auto rank = std::size_t(std::ceil(share * double(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

std::string Latencies::summary(const std::string& unit) const {
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    char text[128];
    std::snprintf(text, sizeof text, "median %.3f ms, p99 %.3f ms (%zu %s)", ms(quantile(0.5)), ms(quantile(0.99)),
                  count(), unit.c_str());
    return text;
}

}  // namespace velmora::bench
