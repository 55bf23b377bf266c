// Feeds any 64-bit pattern as a double to the number writer, both forms. Every finite value written
// reads back as the same double, sign of zero included, by the reader the route and query texts go
// through and by the standard one; the plain form never uses an exponent.

#include "Expect.h"
#include "model/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using velmora::fuzz::expect;

bool sameDouble(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void checkReadsBack(double value, const QString& written) {
    bool ok = false;
    expect(sameDouble(written.toDouble(&ok), value) && ok, "a number written reads back equal (Qt)");
    const std::string text = written.toStdString();
    double read = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), read);
    expect(error == std::errc() && end == text.data() + text.size() && sameDouble(read, value),
           "a number written reads back equal (standard)");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double))
        return 0;
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    const QString written = velmora::model::formatDouble(value);
    const QString plain = velmora::model::formatPlainDouble(value);
    if (!std::isfinite(value))
        return 0;
    checkReadsBack(value, written);
    checkReadsBack(value, plain);
    expect(!plain.contains(u'E'), "the plain form has no exponent");
    return 0;
}
