// A call inside a TaskScope child that is cancelled, or whose scope goes away.
#include "ApiFixture.h"

#include "async/TaskScope.h"
#include "support/EventLoop.h"

#include <QCoreApplication>
#include <QNetworkReply>

namespace {

using namespace velmora;
using async::Cancelled;
using async::TaskScope;

class CallCancellation : public test::ApiFixture {
protected:
    CallCancellation() { service.setFallback(test::Answer::silence()); }

    void awaitRequests(qsizetype n) {
        ASSERT_TRUE(test::runUntil([&] { return service.requests().size() == n; }));
    }

    // Replies are deleted later; once that ran, none may be left.
    qsizetype repliesLeft() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return network.findChildren<QNetworkReply*>().size();
    }
};

TEST_F(CallCancellation, CancelEndsTheCallWithCancelledAndLeavesNothing) {
    bool cancelled = false;
    bool failed = false;
    TaskScope scope;
    scope.launch([&]() -> QCoro::Task<> {
        try {
            co_await api.me();
        } catch (const Cancelled&) {
            cancelled = true;
            throw;
        } catch (const api::ApiException&) {
            failed = true;
        }
    });
    awaitRequests(1);

    scope.cancel();

    EXPECT_TRUE(cancelled);
    EXPECT_FALSE(failed);
    EXPECT_EQ(scope.activeCount(), 0);
    EXPECT_EQ(repliesLeft(), 0);
}

TEST_F(CallCancellation, CancelledChildSendsNoFurtherRequest) {
    bool secondCancelled = false;
    TaskScope scope;
    scope.launch([&]() -> QCoro::Task<> {
        try {
            co_await api.me();
        } catch (const Cancelled&) {}
        try {
            co_await api.inbox();
        } catch (const Cancelled&) {
            secondCancelled = true;
        }
    });
    awaitRequests(1);

    scope.cancel();
    // The second call refuses to start as soon as the first hands back its cancellation.
    ASSERT_TRUE(test::runUntil([&] { return secondCancelled; }));
    EXPECT_EQ(service.requests().size(), 1);
}

// Under AddressSanitizer a resume into the destroyed owner is a use after free.
TEST_F(CallCancellation, OwnerDestroyedMidCallIsNeverResumed) {
    struct Owner {
        int results = 0;
        TaskScope scope;
    };
    auto owner = std::make_unique<Owner>();
    Owner* raw = owner.get();
    for (int i = 0; i < 2; ++i) {
        raw->scope.launch([this, raw]() -> QCoro::Task<> {
            co_await api.me();
            ++raw->results;
        });
    }
    awaitRequests(2);

    owner.reset();

    EXPECT_TRUE(test::runUntil([&] { return repliesLeft() == 0; }));
}

// The user signs out, or another signs in, while a call runs: its answer belongs to the session that
// ended, and the caller gets SessionEnded instead of data that would bring that session back.
TEST_F(CallCancellation, AnAnswerAfterTheSessionChangedGoesOnlyToTheSessionThatAsked) {
    const struct {
        const char* what;
        std::optional<QString> sentWith;
        std::optional<QString> atAnswer;
        bool delivered;
    } cases[] = {
        {"signed out", QStringLiteral("tok"), std::nullopt, false},
        {"another user signed in", QStringLiteral("tok"), QStringLiteral("other"), false},
        {"the same session", QStringLiteral("tok"), QStringLiteral("tok"), true},
        {"sent before any sign-in", std::nullopt, QStringLiteral("new"), true},
    };
    service.setFallback(test::Answer::json(200, R"({"id":7,"displayName":"Анна"})"));
    for (const auto& c : cases) {
        token = c.sentWith;
        const QMetaObject::Connection changing =
            QObject::connect(&service, &test::FakeService::received, [&] { token = c.atAnswer; });
        std::optional<qint64> user;
        bool ended = false;
        TaskScope scope;
        scope.launch([&]() -> QCoro::Task<> {
            try {
                user = (co_await api.me()).id;
            } catch (const api::SessionEnded&) {
                ended = true;
                throw;
            }
        });
        ASSERT_TRUE(test::runUntil([&] { return scope.activeCount() == 0; })) << c.what;
        QObject::disconnect(changing);
        EXPECT_EQ(user.has_value(), c.delivered) << c.what;
        EXPECT_EQ(ended, !c.delivered) << c.what;
    }
}

// The 401 that ends the session is still the failure of the call that met it.
TEST_F(CallCancellation, TheCallWhose401EndsTheSessionStillFails) {
    service.setFallback(test::Answer::json(401, R"({"error":"unauthorized","message":"Войдите снова"})"));
    api.setOnUnauthorized([this](const QString&) { token.reset(); });
    EXPECT_EQ(failureOf(api.me()).status(), 401);
    EXPECT_EQ(token, std::nullopt);
}

}  // namespace
