#include "data/RefreshQueue.h"

#include <utility>

namespace velmora::data {
namespace {

bool any(const EventRefresh& refresh) { return refresh.active || refresh.inbox || refresh.me; }

}  // namespace

void RefreshQueue::ask(const EventRefresh& refresh) {
    waiting_.active |= refresh.active;
    waiting_.inbox |= refresh.inbox;
    waiting_.me |= refresh.me;
    if (any(waiting_) && !draining_.isActive())
        draining_ = scope_.launch([this] { return drain(); });
}

void RefreshQueue::cancel() {
    waiting_ = {};
    scope_.cancel();
}

QCoro::Task<> RefreshQueue::drain() {
    // A kind leaves the waiting set just before its call starts: an event from then on asks again.
    while (any(waiting_)) {
        if (std::exchange(waiting_.active, false))
            co_await refreshes_.active();
        if (std::exchange(waiting_.inbox, false))
            co_await refreshes_.inbox();
        if (std::exchange(waiting_.me, false))
            co_await refreshes_.me();
    }
}

}  // namespace velmora::data
