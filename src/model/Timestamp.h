#pragma once

#include <QDateTime>
#include <QStringView>

#include <optional>

namespace velmora::model {

// Reads an ISO-8601 date-time with its UTC offset, as the service writes its times:
// "2026-12-15T10:30:00Z", "2026-12-15T13:30:00.250+03:00", "2026-12-15T13:30+03:00".
// The offset is required ("Z" or ±hh:mm); seconds may be left out and may carry up to nine
// fractional digits (kept to the millisecond). Any other text, a basic-format offset such as
// "+0300" included, is no time at all. The result is in UTC.
std::optional<QDateTime> parseTimestamp(QStringView text);

}  // namespace velmora::model
