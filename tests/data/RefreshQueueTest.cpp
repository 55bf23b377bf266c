#include "data/RefreshQueue.h"

#include "async/TaskScope.h"
#include "support/EventLoop.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace velmora::data {
namespace {

constexpr int kCallMs = 20;

// Refreshes that take a while and write down when each starts and ends; `during` runs halfway
// through a call, as an event arriving meanwhile would.
class Calls {
public:
    RefreshQueue::Refreshes refreshes() {
        return {.active = [this] { return call(QStringLiteral("active")); },
                .inbox = [this] { return call(QStringLiteral("inbox")); },
                .me = [this] { return call(QStringLiteral("me")); }};
    }

    std::function<void(const QString& kind, int nth)> during = [](const QString&, int) {};
    QStringList started;
    int finished = 0;
    int inFlight = 0;
    int mostInFlight = 0;

private:
    QCoro::Task<> call(QString kind) {
        started << kind;
        mostInFlight = std::max(mostInFlight, ++inFlight);
        const struct Leaving {
            int& inFlight;
            ~Leaving() { --inFlight; }
        } leaving{inFlight};
        co_await async::TaskScope::delay(kCallMs / 2);
        during(kind, int(started.count(kind)));
        co_await async::TaskScope::delay(kCallMs / 2);
        ++finished;
    }
};

// The queue starts its next call in the step that ends the last one, so once none is in flight
// none is coming.
bool settled(const Calls& calls) {
    return test::runUntil([&] { return calls.inFlight == 0; });
}

TEST(RefreshQueue, AsksAgainOnlyForWhatCameWhileItsCallWasUnderWayOneCallAtATime) {
    const EventRefresh active{.active = true};
    const EventRefresh inbox{.inbox = true};
    const EventRefresh all{.active = true, .inbox = true, .me = true};
    const auto inboxDuringActive = [&](RefreshQueue& queue, const QString& kind) {
        if (kind == u"active")
            queue.ask(inbox);
    };
    const struct {
        const char* name;
        QList<EventRefresh> atOnce;                                 // asked for together, before any call ends
        std::function<void(RefreshQueue&, const QString&)> during;  // asked for during each call, its first time
        QStringList started;
    } cases[] = {
        {"a burst of one kind", {active, active, active, active}, nullptr, {"active", "active"}},
        {"a burst of every kind", {all, inbox, all, active}, nullptr, {"active", "inbox", "me", "active"}},
        {"the same kind during its call",
         {active},
         [&](RefreshQueue& queue, const QString&) { queue.ask(active); },
         {"active", "active"}},
        {"another kind during a call", {active}, inboxDuringActive, {"active", "inbox"}},
        {"a kind already waiting, asked again during a call", {all}, inboxDuringActive, {"active", "inbox", "me"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Calls calls;
        RefreshQueue queue(calls.refreshes());
        calls.during = [&](const QString& kind, int nth) {
            if (c.during && nth == 1)
                c.during(queue, kind);
        };
        for (const EventRefresh& refresh : c.atOnce)
            queue.ask(refresh);
        ASSERT_TRUE(settled(calls));
        EXPECT_EQ(calls.started, c.started);
        EXPECT_EQ(calls.mostInFlight, 1);
    }
}

// Rounds: a kind that is asked for during every call of its own does not keep the others waiting.
TEST(RefreshQueue, AKindAskedForAllTheTimeLetsTheOthersThrough) {
    Calls calls;
    RefreshQueue queue(calls.refreshes());
    calls.during = [&](const QString& kind, int nth) {
        if (kind == u"active" && nth <= 3)
            queue.ask({.active = true});
    };
    queue.ask({.active = true, .inbox = true, .me = true});
    ASSERT_TRUE(settled(calls));
    EXPECT_EQ(calls.started, (QStringList{"active", "inbox", "me", "active", "active", "active"}));
}

TEST(RefreshQueue, ACancelStopsTheCallUnderWayDropsWhatWaitsAndLeavesTheQueueWorking) {
    Calls calls;
    RefreshQueue queue(calls.refreshes());
    queue.ask({.active = true, .inbox = true});
    queue.ask({.active = true});
    ASSERT_EQ(calls.inFlight, 1);

    queue.cancel();
    EXPECT_EQ(calls.inFlight, 0);

    // What waited would go out before what is asked now.
    queue.ask({.me = true});
    ASSERT_TRUE(settled(calls));
    EXPECT_EQ(calls.started, (QStringList{"active", "me"}));
    EXPECT_EQ(calls.finished, 1);
}

}  // namespace
}  // namespace velmora::data
