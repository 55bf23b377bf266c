// Feeds any typed text to the number-plate rules, as the plate field passes each edit through them.
// Normalising what is already normal changes nothing (the field normalises on every keystroke, so a
// rule that keeps changing its own output would fight the user), and a valid plate is left as it is.

#include "Expect.h"
#include "geo/Plate.h"

#include <cstddef>
#include <cstdint>

namespace {

using velmora::fuzz::expect;
using velmora::geo::Plate;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString typed = velmora::fuzz::text(data, size);

    const QString plate = Plate::normalize(typed);
    expect(Plate::normalize(plate) == plate, "a normalised standard plate normalises to itself");
    if (Plate::isValid(typed))
        expect(plate == typed, "a valid standard plate is already normal");

    const QString other = Plate::normalizeOther(typed);
    expect(Plate::normalizeOther(other) == other, "a normalised other plate normalises to itself");
    Plate::isValidOther(other);
    return 0;
}
