// Feeds any text to the timestamp reader. A time it accepts is a valid UTC time, and written back in
// the service's form it reads back as the same instant.

#include "Expect.h"
#include "model/Timestamp.h"

#include <cstddef>
#include <cstdint>

namespace {

using velmora::fuzz::expect;
using velmora::model::parseTimestamp;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto time = parseTimestamp(velmora::fuzz::text(data, size));
    if (!time)
        return 0;
    expect(time->isValid() && time->timeSpec() == Qt::UTC, "a time read is a valid UTC time");
    // Four-digit years only: an offset can carry year 1 or 9999 across its end.
    const int year = time->date().year();
    if (year >= 1 && year <= 9999)
        expect(parseTimestamp(time->toString(Qt::ISODateWithMs)) == time, "a time written reads back equal");
    return 0;
}
