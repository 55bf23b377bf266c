#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace velmora::bench {

using Clock = std::chrono::steady_clock;

// Delays gathered over a run, summarised as the figures the benchmarks print.
class Latencies {
public:
    void add(Clock::duration delay) { delays_.push_back(delay); }
    std::size_t count() const { return delays_.size(); }

    // The delay that the given share of the samples does not exceed (0.5: the median); zero when
    // there are none.
    Clock::duration quantile(double share) const;

    // "median 0.41 ms, p99 1.20 ms (1000 events)".
    std::string summary(const std::string& unit) const;

private:
    std::vector<Clock::duration> delays_;
};

}  // namespace velmora::bench
