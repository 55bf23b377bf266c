#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace velmora::standin {

using TimePoint = std::chrono::system_clock::time_point;
using Clock = std::function<TimePoint()>;

// ISO-8601 in UTC with a "Z", whole seconds: the form every timestamp of the service takes.
std::string isoTimestamp(TimePoint at);

Clock systemClock();

}  // namespace velmora::standin
