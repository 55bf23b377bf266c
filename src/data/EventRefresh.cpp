#include "data/EventRefresh.h"

#include <array>
#include <utility>

namespace velmora::data {
namespace {

constexpr EventRefresh kActiveAndInbox{.active = true, .inbox = true};
constexpr EventRefresh kInbox{.inbox = true};
constexpr EventRefresh kMe{.me = true};

// A track point is not here: it carries its own position, and nothing of the request or the inbox
// changes with it, while it comes many times a second.
constexpr std::array<std::pair<QStringView, EventRefresh>, 7> kRefreshes{{
    {u"request.updated", kActiveAndInbox},
    {u"response.new", kActiveAndInbox},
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
