/*
 * Formats time points as UTC text and supplies the system clock as a Clock.
 */
#include "standin/Timestamp.h"

#include <ctime>

namespace velmora::standin {

QString isoTimestamp(TimePoint at) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    std::tm utc{};
    // gmtime_r fills the caller's own tm, so concurrent calls share no buffer.
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return QString::fromLatin1(text);
}

Clock systemClock() {
    return [] { return std::chrono::system_clock::now(); };
}

}  // namespace velmora::standin
