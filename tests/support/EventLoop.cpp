/*
 * Waits by running a nested event loop that polls a condition every 2 ms.
 */
#include "support/EventLoop.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace velmora::test {

bool runUntil(const std::function<bool()>& done, int limitMs) {
    if (done())
        return true;
    const QDeadlineTimer deadline(limitMs);
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || deadline.hasExpired())
            loop.quit();
    });
    poll.start();
    loop.exec();
    // Asked again after the loop, so `done` must bear repeated calls.
    return done();
}

void runFor(int ms) {
    runUntil([] { return false; }, ms);
}

void runPastTimers(int ms) {
    // A coarse timer may end up to a twentieth of its interval late.
    bool fired = false;
    // For 100 ms this waits 115, for 0 it waits 5, so even an empty wait passes through the event
    // loop.
    QTimer::singleShot(ms + ms / 10 + 5, Qt::PreciseTimer, [&fired] { fired = true; });
    runUntil([&fired] { return fired; });
}

}  // namespace velmora::test
