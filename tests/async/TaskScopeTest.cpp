/*
 * Checks that a TaskScope ends its child coroutines promptly and completely: on cancel, on failure
 * and on destruction. Children record what they saw in a Probe or in local flags, and tests run
 * the event loop until a child is known to be waiting before they interrupt it. After cancel() the
 * results are read without running the loop again, so the child has to finish inside that call.
 */
#include "async/TaskScope.h"
#include "async/Wait.h"
#include "support/EventLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using velmora::async::Cancelled;
using velmora::async::Job;
using velmora::async::TaskScope;
using velmora::async::Wait;
using velmora::test::runUntil;

namespace {

constexpr int kLong = 60000;  // a wait no test lets run out

// What a child saw; `sender` fires a signal when its object name is set.
struct Probe {
    QObject sender;
    bool armed = false;  // set right before the wait that the test interrupts
    bool reachedEnd = false;
    bool sawCancelled = false;
    int cancelActions = 0;
};

// Appending makes the name differ from the last one; QObject emits objectNameChanged only on a
// real change, so setting a fixed name twice would fire once.
void fire(QObject& sender) { sender.setObjectName(sender.objectName() + "x"); }

// Armed is set after the signal is connected and with no suspension before the wait, so a test
// that sees it can fire or cancel without missing the child.
QCoro::Task<> waitForSignal(Probe& p) {
    Wait wait([&p] { ++p.cancelActions; });
    wait.wakeOn(&p.sender, &QObject::objectNameChanged);
    p.armed = true;
    co_await wait;
}

// Arms between the two delays, so the interruption hits a coroutine that has already been resumed
// once, one level below the launched child.
QCoro::Task<> twoDelays(Probe& p) {
    co_await TaskScope::delay(1);
    p.armed = true;
    co_await TaskScope::delay(kLong);
}

struct InterruptCase {
    const char* name;
    std::function<QCoro::Task<>(Probe&)> body;
};

// Gives GoogleTest a readable name for the parameter in place of a dump of its bytes.
void PrintTo(const InterruptCase& c, std::ostream* os) { *os << c.name; }

class TaskScopeInterrupt : public testing::TestWithParam<InterruptCase> {};

TEST_P(TaskScopeInterrupt, CancelWakesTheChildWithCancelledAndEndsIt) {
    Probe p;
    // Declared after the probe and so destroyed before it: a child that is still waiting when the
    // test ends early unwinds while the probe exists.
    TaskScope scope;
    scope.launch([&]() -> QCoro::Task<> {
        try {
            co_await GetParam().body(p);
            p.reachedEnd = true;
        } catch (const Cancelled&) {
            p.sawCancelled = true;
            // Passed on after being noted, so the child ends through the cancellation itself and
            // not by returning normally.
            throw;
        }
    });
    ASSERT_TRUE(runUntil([&] { return p.armed; }));

    scope.cancel();

    EXPECT_EQ(scope.activeCount(), 0);
    EXPECT_TRUE(p.sawCancelled);
    EXPECT_FALSE(p.reachedEnd);
}

INSTANTIATE_TEST_SUITE_P(WaitKinds, TaskScopeInterrupt,
                         testing::Values(InterruptCase{"FirstDelay",
                                                       [](Probe& p) -> QCoro::Task<> {
                                                           // Set before the first suspension, so this row
                                                           // interrupts a child that no event has resumed yet.
                                                           p.armed = true;
                                                           co_await TaskScope::delay(kLong);
                                                       }},
                                         InterruptCase{"DelayAfterAnEarlierWaitEnded",
                                                       [](Probe& p) -> QCoro::Task<> {
                                                           co_await TaskScope::delay(1);
                                                           p.armed = true;
                                                           co_await TaskScope::delay(kLong);
                                                       }},
                                         InterruptCase{"SecondWaitOfANestedCoroutine",
                                                       [](Probe& p) -> QCoro::Task<> { co_await twoDelays(p); }},
                                         InterruptCase{"SignalWaitAfterADelay",
                                                       [](Probe& p) -> QCoro::Task<> {
                                                           // The short delay makes the child reach the signal
                                                           // wait from a timer callback instead of from
                                                           // launch().
                                                           co_await TaskScope::delay(1);
                                                           co_await waitForSignal(p);
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TaskScope, CancelRunsTheWaitsCancelActionOnce) {
    Probe p;
    TaskScope scope;
    scope.launch([&]() -> QCoro::Task<> { co_await waitForSignal(p); });
    ASSERT_TRUE(runUntil([&] { return p.armed; }));

    scope.cancel();
    // The second call finds no child left, and the action must not run again: the count stays at
    // 1.
    scope.cancel();

    EXPECT_EQ(p.cancelActions, 1);
}

// One child fails after a wait, one before any wait and with a value that is no std::exception.
// Neither failure may leave launch() or the event loop, nor cancel the sibling, whose 5 ms delay
// outlasts the first child's 1 ms.
TEST(TaskScope, FailingChildEndsAloneWhileSiblingsFinish) {
    bool siblingDone = false;
    TaskScope scope;
    scope.launch([]() -> QCoro::Task<> {
        co_await TaskScope::delay(1);
        throw std::runtime_error("fails after a wait");
    });
    scope.launch([]() -> QCoro::Task<> {
        throw 42;
        // Never reached, but it makes the lambda a coroutine; without it the throw would leave the
        // call directly instead of being held by the task.
        co_return;
    });
    scope.launch([&]() -> QCoro::Task<> {
        co_await TaskScope::delay(5);
        siblingDone = true;
    });

    EXPECT_TRUE(runUntil([&] { return scope.activeCount() == 0; }));
    EXPECT_TRUE(siblingDone);
}

TEST(TaskScope, JobCancelEndsOnlyItsChild) {
    Probe cancelled;
    Probe kept;
    TaskScope scope;
    Job job = scope.launch([&]() -> QCoro::Task<> { co_await waitForSignal(cancelled); });
    scope.launch([&]() -> QCoro::Task<> {
        co_await waitForSignal(kept);
        kept.reachedEnd = true;
    });

    // The loop is not run in this test: launch() has already taken both children to their waits,
    // and the signal resumes the kept child inside fire(). The cancelled one is counted out by
    // then, so the scope ends at zero.
    job.cancel();
    fire(kept.sender);

    EXPECT_FALSE(job.isActive());
    EXPECT_TRUE(kept.reachedEnd);
    EXPECT_EQ(scope.activeCount(), 0);
}

// The child swallows the first Cancelled and waits again. Cancellation sticks to it, so the second
// wait throws without suspending; otherwise the child would still be active for the long delay
// after cancel() returned.
TEST(TaskScope, CancelledChildThatWaitsAgainThrowsAtOnce) {
    bool secondWaitThrew = false;
    TaskScope scope;
    scope.launch([&]() -> QCoro::Task<> {
        try {
            co_await TaskScope::delay(kLong);
        } catch (const Cancelled&) {}
        try {
            co_await TaskScope::delay(kLong);
        } catch (const Cancelled&) {
            secondWaitThrew = true;
        }
    });

    scope.cancel();

    EXPECT_TRUE(secondWaitThrew);
    EXPECT_EQ(scope.activeCount(), 0);
}

// Resuming the victim nests one child inside another. Once it returns, the next delay must belong
// to the issuer again, or cancelling the issuers would not reach it.
TEST(TaskScope, CancelIssuedFromAnotherChildLeavesThatChildCancellable) {
    Probe victim;
    bool issuerCancelled = false;
    TaskScope victims;
    TaskScope issuers;
    victims.launch([&]() -> QCoro::Task<> { co_await waitForSignal(victim); });
    issuers.launch([&]() -> QCoro::Task<> {
        co_await TaskScope::delay(1);
        victims.cancel();  // resumes the victim synchronously, inside this child
        try {
            co_await TaskScope::delay(kLong);
        } catch (const Cancelled&) {
            issuerCancelled = true;
        }
    });
    // The issuer goes on to its long delay in the same timer callback, so it is already waiting
    // when the loop gives control back.
    ASSERT_TRUE(runUntil([&] { return victims.activeCount() == 0; }));

    issuers.cancel();

    EXPECT_TRUE(issuerCancelled);
    EXPECT_EQ(issuers.activeCount(), 0);
}

// Under AddressSanitizer a resume into the destroyed owner is a use after free.
TEST(TaskScope, DestroyedScopeLeavesNoResumeBehind) {
    struct Owner {
        int writes = 0;
        TaskScope scope;  // last member: cancelled before the others go
    };
    // Lives longer than the owner, so it can still emit after the waiting child is gone.
    QObject outliving;
    // Starts as true so that the last check fails unless the catch block ran and wrote to it.
    bool relaunched = true;
    bool resumedAfterCancel = false;
    auto owner = std::make_unique<Owner>();
    // The children use a plain pointer because unique_ptr clears itself before it deletes: during
    // the destructor owner.get() would already be null.
    Owner* raw = owner.get();
    raw->scope.launch([raw, &relaunched, &resumedAfterCancel]() -> QCoro::Task<> {
        try {
            co_await TaskScope::delay(20);
        } catch (const Cancelled&) {
            relaunched = raw->scope.launch([]() -> QCoro::Task<> { co_return; }).isActive();
            throw;
        }
        resumedAfterCancel = true;
        ++raw->writes;
    });
    raw->scope.launch([raw, &outliving, &resumedAfterCancel]() -> QCoro::Task<> {
        Wait wait;
        wait.wakeOn(&outliving, &QObject::objectNameChanged);
        co_await wait;
        resumedAfterCancel = true;
        ++raw->writes;
    });

    // Destroying the scope has to end both waits, the timer and the signal. The fire() after it
    // would resume the second child if its connection had been left behind.
    owner.reset();
    fire(outliving);
    // A delay as long, started later, ends after the cancelled one would have.
    TaskScope witness;
    bool delayEnded = false;
    witness.launch([&delayEnded]() -> QCoro::Task<> {
        co_await TaskScope::delay(20);
        delayEnded = true;
    });
    ASSERT_TRUE(runUntil([&] { return delayEnded; }));

    EXPECT_FALSE(resumedAfterCancel);
    EXPECT_FALSE(relaunched);
}

}  // namespace
