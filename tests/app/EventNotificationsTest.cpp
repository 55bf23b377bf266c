/*
 * Checks which server events become desktop notifications and when they are shown. The mapping is
 * tested on its own through the static notificationFor, with a table of events. The other tests
 * build an EventNotifications over the repository and a fake platform, emit eventReceived by hand
 * and look at what the platform recorded.
 */
#include <gtest/gtest.h>

#include "app/EventNotifications.h"
#include "data/Repo.h"
#include "di/AppDependencies.h"
#include "support/FakePlatform.h"
#include "support/FakeService.h"
#include "support/QtPrinters.h"

using namespace velmora;

namespace {

// The type is taken as raw text so that the table can hold names that must not match, and passing
// std::nullopt as the second argument gives an event that names no request.
model::SseEventDto event(const char* type, std::optional<qint64> requestId = 42,
                         std::optional<model::ResponseStatus> status = std::nullopt) {
    model::SseEventDto made;
    made.type = QString::fromLatin1(type);
    made.requestId = requestId;
    made.status = status;
    return made;
}

class EventNotificationsTest : public ::testing::Test {
protected:
    EventNotificationsTest() : deps(service.baseUrl()) {
        auto fake = std::make_unique<test::FakePlatform>();
        // The pointer is kept for the tests before ownership moves into deps, which must have its
        // platform before a test asks for the repository.
        platform = fake.get();
        platform->notifications = true;
        deps.setPlatform(std::move(fake));
    }

    test::FakeService service;
    di::AppDependencies deps;
    test::FakePlatform* platform = nullptr;
    bool active = false;
};

TEST_F(EventNotificationsTest, OnlyFourKindsNamingARequestAreShown) {
    using model::ResponseStatus;
    struct Case {
        model::SseEventDto event;
        // Empty means that the event must show nothing.
        std::optional<QString> bodyKey;
    };
    // A response.status event counts only with CHOSEN, a missing status is not taken for it, and
    // "Dispatch.new" fails because case matters.
    const QList<Case> cases{
        {event("dispatch.new"), "notify.dispatch"},
        {event("response.new"), "notify.responseNew"},
        {event("message.new"), "notify.message"},
        {event("response.status", 42, ResponseStatus::CHOSEN), "notify.chosen"},
        {event("response.status", 42, ResponseStatus::PENDING), std::nullopt},
        {event("response.status", 42, ResponseStatus::REJECTED), std::nullopt},
        {event("response.status", 42, ResponseStatus::WITHDRAWN), std::nullopt},
        {event("response.status"), std::nullopt},
        {event("request.updated"), std::nullopt},
        {event("track.point"), std::nullopt},
        {event("Dispatch.new"), std::nullopt},
        {event("dispatch.new", std::nullopt), std::nullopt},
    };
    for (const Case& c : cases) {
        const auto shown = app::EventNotifications::notificationFor(c.event);
        // Stopping on a mismatch guarantees that bodyKey holds a value wherever it is dereferenced
        // below.
        ASSERT_EQ(shown.has_value(), c.bodyKey.has_value()) << c.event.type.toStdString();
        if (!shown)
            continue;
        EXPECT_EQ(shown->identifier, "request-42") << "one per request, whatever the kind";
        EXPECT_EQ(shown->title, QStringLiteral("Вельмора"));
        EXPECT_FALSE(shown->body.isEmpty());
        EXPECT_NE(shown->body, *c.bodyKey) << "the text, not its key";
        EXPECT_EQ(shown->link, QStringLiteral("velmora://request/42"));
    }
}

TEST_F(EventNotificationsTest, NothingIsShownInTheForegroundOrWhenNotAllowed) {
    // Built once for all the cases, so both the foreground state and the permission have to be
    // looked up as each event arrives, not remembered from construction.
    app::EventNotifications notifications(deps.repo(), *platform, [this] { return active; });
    struct Case {
        bool active;
        bool allowed;
        bool shown;
    };
    for (const Case c : {Case{true, true, false}, Case{false, false, false}, Case{false, true, true}}) {
        platform->notified.clear();
        active = c.active;
        platform->notifications = c.allowed;
        // The count is read straight after the emit with no event loop in between, so the
        // notification must be posted within the signal call itself.
        Q_EMIT deps.repo().eventReceived(event("dispatch.new"));
        EXPECT_EQ(platform->notified.size(), c.shown ? 1 : 0) << c.active << c.allowed;
    }
}

TEST_F(EventNotificationsTest, AnEventEqualToThePreviousIsShownAgain) {
    app::EventNotifications notifications(deps.repo(), *platform, [] { return false; });
    Q_EMIT deps.repo().eventReceived(event("message.new"));
    Q_EMIT deps.repo().eventReceived(event("message.new"));
    // The size is asserted first because the next line indexes both entries.
    ASSERT_EQ(platform->notified.size(), 2);
    EXPECT_EQ(platform->notified[0], platform->notified[1]);
}

}  // namespace
