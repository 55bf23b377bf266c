#include "data/EventRefresh.h"

#include <array>
#include <utility>

namespace velmora::data {
namespace {

constexpr EventRefresh kActiveAndInbox{.active = true, .inbox = true};
constexpr EventRefresh kInbox{.inbox = true};
constexpr EventRefresh kMe{.me = true};

// A track point comes often, but the refreshes are coalesced (RefreshQueue): a burst of points
// costs one call in flight and one waiting.
constexpr std::array<std::pair<QStringView, EventRefresh>, 8> kRefreshes{{
    {u"request.updated", kActiveAndInbox},
    {u"response.new", kActiveAndInbox},
    {u"track.point", kActiveAndInbox},
    {u"ai.message", kActiveAndInbox},
    {u"dispatch.new", kInbox},
    {u"response.status", kInbox},
    {u"me.updated", kMe},
    {u"connected", kActiveAndInbox},
}};

}  // namespace

EventRefresh refreshFor(QStringView eventType) {
    for (const auto& [type, refresh] : kRefreshes) {
        if (type == eventType) {
            return refresh;
        }
    }
    return {};
}

bool startsStream(QStringView eventType) { return eventType == u"connected"; }

}  // namespace velmora::data
