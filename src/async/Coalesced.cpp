#include "async/Coalesced.h"

#include <utility>

namespace velmora::async {

void Coalesced::ask() {
    waiting_ = true;
    if (!draining_.isActive())
        draining_ = scope_.launch([this] { return drain(); });
}

QCoro::Task<> Coalesced::drain() {
    // The ask leaves the waiting state just before its call starts: an ask from then on adds one more.
    while (std::exchange(waiting_, false)) {
        QCoro::Task<> call = call_();
        co_await std::move(call);
    }
}

}  // namespace velmora::async
