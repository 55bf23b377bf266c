// Feeds any text to the reader of what the map page posts. The page runs outside code and a base
// map from the network, so its messages are untrusted: whatever the reader accepts must be a
// message the screens can act on, a camera position on the earth included.

#include "Expect.h"
#include "ui/components/MapMessage.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <variant>

namespace {

using namespace velmora::ui::components;
using velmora::fuzz::expect;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto message = readMapMessage(velmora::fuzz::text(data, size));
    if (!message)
        return 0;
    if (const auto* idle = std::get_if<map_message::Idle>(&*message)) {
        expect(std::isfinite(idle->lat) && std::isfinite(idle->lon), "a camera position is finite");
        expect(std::abs(idle->lat) <= 90 && std::abs(idle->lon) <= 180, "a camera position is on the earth");
    }
    return 0;
}
