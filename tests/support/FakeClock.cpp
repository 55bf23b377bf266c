#include "support/FakeClock.h"

#include "async/Wait.h"

namespace velmora::test {

async::Sleep FakeClock::sleep() {
    return [this](int ms) { return sleepUntil(now_ + ms); };
}

void FakeClock::advance(int ms) {
    const qint64 end = now_ + ms;
    // One millisecond at a time, so sleeps that end at different moments wake in their order.
    while (now_ < end) {
        ++now_;
        Q_EMIT advanced();
    }
}

QCoro::Task<> FakeClock::sleepUntil(qint64 end) {
    while (now_ < end) {
        async::Wait wait;
        wait.wakeOn(this, &FakeClock::advanced);
        co_await wait;
    }
}

}  // namespace velmora::test
