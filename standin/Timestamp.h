#pragma once

#include <QString>
#include <chrono>
#include <functional>

namespace velmora::standin {

using TimePoint = std::chrono::system_clock::time_point;
using Clock = std::function<TimePoint()>;

// ISO-8601 in UTC with a "Z", whole seconds: the form every timestamp of the service takes.
QString isoTimestamp(TimePoint at);

Clock systemClock();

}  // namespace velmora::standin
