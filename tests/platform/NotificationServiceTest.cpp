/*
 * Runs NotificationService against a fake notification server on the session bus and checks what
 * it shows, replaces and closes, and which links the taps open. A post reaches the server
 * asynchronously, and only the server's reply gives the notification an id; replacing, closing and
 * recognising a tap all depend on that id. Tests therefore wait until the server has seen a post
 * before they use its id. To show that something was ignored, they send a later signal that does
 * have an effect and wait for that one. The flood tests add limits and a clock moved by hand.
 */
#include "platform/NotificationService.h"

#include "support/EventLoop.h"
#include "support/FakeNotificationServer.h"
#include "support/QtPrinters.h"
#include "support/RunTask.h"

#include <gtest/gtest.h>

namespace velmora::platform {
namespace {

// The key joins the kind and the request, as in notify.message-7, while the link holds the request
// alone. Two kinds about one request thus have different keys but open the same link.
LocalNotification notification(const QString& key, qint64 requestId, const QString& body = QStringLiteral("Текст")) {
    const QString id = QString::number(requestId);
    return LocalNotification{key + u'-' + id, QStringLiteral("Вельмора"), body, "velmora://request/" + id};
}

class NotificationServiceTest : public ::testing::Test {
protected:
    NotificationServiceTest() {
        service.start([this](const QString& link, const QString& token) {
            taps << link;
            tokens << token;
        });
    }

    // shown() keeps an entry for every notification the server was asked to show, replacements and
    // closed ones included, so the count only grows during a test.
    bool shownCount(qsizetype count) {
        return test::runUntil([&] { return server.shown().size() == count; });
    }

    // Declared before the service, so the server is there when the service starts and is destroyed
    // after it.
    test::FakeNotificationServer server;
    NotificationService service;
    QStringList taps;
    QStringList tokens;
};

TEST_F(NotificationServiceTest, AllowedOnceTheServerAnswered) {
    ASSERT_TRUE(server.registered());
    ASSERT_TRUE(test::runUntil([&] { return service.allowed(); }));
    EXPECT_TRUE(test::runTask(service.request()));
}

TEST_F(NotificationServiceTest, ShowsTitleBodyAndADefaultActionForTheDesktopEntry) {
    service.post(notification("notify.dispatch", 42, "Рядом нужна помощь"));
    ASSERT_TRUE(shownCount(1));
    const auto& shown = server.shown().first();
    EXPECT_EQ(shown.replacesId, 0u);
    EXPECT_EQ(shown.summary, QStringLiteral("Вельмора"));
    EXPECT_EQ(shown.body, QStringLiteral("Рядом нужна помощь"));
    // Actions travel as a flat list of pairs, a key and then its label, so a single action takes
    // two entries.
    ASSERT_GE(shown.actions.size(), 2);
    EXPECT_EQ(shown.actions.first(), QStringLiteral("default"));
    EXPECT_EQ(shown.hints.value("desktop-entry").toString(), QStringLiteral("velmora"));
}

TEST_F(NotificationServiceTest, ARepeatReplacesTheEarlierOneAndOthersShowBesideIt) {
    // Posted back to back: the second must wait for the server to name the first, or both would show.
    service.post(notification("notify.message", 7, "один"));
    service.post(notification("notify.message", 7, "два"));
    service.post(notification("notify.message", 8));
    service.post(notification("notify.dispatch", 7));
    ASSERT_TRUE(shownCount(4));
    const auto& shown = server.shown();
    const uint first = shown[0].id;
    // Collected without regard to order, because the second message 7 waits for the first one's id
    // and so reaches the server after the two posted behind it.
    QList<uint> replaced;
    for (const auto& one : shown)
        replaced << one.replacesId;
    EXPECT_EQ(replaced.count(0u), 3) << "message 7, message 8 and dispatch 7 are each new";
    EXPECT_EQ(replaced.count(first), 1) << "the second message 7 replaces the first";
    EXPECT_EQ(shown.last().body, QStringLiteral("два")) << "and shows the newer text";
}

TEST_F(NotificationServiceTest, ATapOnTheDefaultActionOpensTheRequest) {
    service.post(notification("notify.chosen", 42));
    service.post(notification("notify.dispatch", 43));
    ASSERT_TRUE(shownCount(2));
    // Tapped in the opposite order to the posts, so that the link must be found by id and not by
    // position.
    server.tap(server.shown()[1].id);
    server.tap(server.shown()[0].id, QStringLiteral("other"));
    server.tap(999);  // someone else's notification
    // The bus keeps the server's signals in order: once a later tap is in, the others were read.
    server.tap(server.shown()[0].id);
    ASSERT_TRUE(test::runUntil([&] { return taps.size() == 2; }));
    EXPECT_EQ(taps, (QStringList{"velmora://request/43", "velmora://request/42"}));
    EXPECT_EQ(tokens, (QStringList{QString(), QString()})) << "the desktop gave no token";
}

// The desktop's token for bringing the window forward comes just before the tap and goes with it.
TEST_F(NotificationServiceTest, ATapCarriesTheDesktopsActivationToken) {
    service.post(notification("notify.chosen", 42));
    service.post(notification("notify.dispatch", 43));
    ASSERT_TRUE(shownCount(2));
    server.tap(server.shown()[0].id, QStringLiteral("default"), QStringLiteral("token-42"));
    server.tap(server.shown()[1].id);
    ASSERT_TRUE(test::runUntil([&] { return taps.size() == 2; }));
    EXPECT_EQ(tokens, (QStringList{"token-42", QString()})) << "a token is used once, by its own tap";
}

TEST_F(NotificationServiceTest, AfterTheUserClosedOneARepeatIsShownAnew) {
    service.post(notification("notify.message", 7));
    service.post(notification("notify.message", 8));
    ASSERT_TRUE(shownCount(2));
    server.close(server.shown().first().id);
    // The bus keeps the server's signals in order: once a later one is in, the close was read.
    server.tap(server.shown().last().id);
    ASSERT_TRUE(test::runUntil([&] { return taps.size() == 1; }));
    // The key is the same as before, but its id was forgotten with the close, so this goes out as
    // a new notification.
    service.post(notification("notify.message", 7));
    ASSERT_TRUE(shownCount(3));
    EXPECT_EQ(server.shown().last().replacesId, 0u);
}

// The notifications of a session that ended are taken back, also one the server names only after
// the withdrawal, and a tap that still reaches the client opens nothing.
TEST_F(NotificationServiceTest, WithdrawnNotificationsCloseAndTheirTapsOpenNothing) {
    service.post(notification("notify.chosen", 42));
    ASSERT_TRUE(shownCount(1));
    service.post(notification("notify.dispatch", 43));
    // No event loop has run since the post of 43, so the server has not named it yet. It still
    // shows, and the service can close it only once its id arrives.
    service.withdrawAll();
    ASSERT_TRUE(shownCount(2));
    ASSERT_TRUE(test::runUntil([&] { return server.closedByClient().size() == 2; }));
    EXPECT_EQ(server.closedByClient()[0], server.shown()[0].id);
    EXPECT_EQ(server.closedByClient()[1], server.shown()[1].id);

    server.tap(server.shown()[0].id);
    server.tap(server.shown()[1].id);
    // Tapped last, this one marks the point by which the two earlier taps have been read. It also
    // shows that posting works again after a withdrawal.
    service.post(notification("notify.message", 44));
    ASSERT_TRUE(shownCount(3));
    server.tap(server.shown()[2].id);
    ASSERT_TRUE(test::runUntil([&] { return !taps.isEmpty(); }));
    EXPECT_EQ(taps, QStringList{"velmora://request/44"});
}

// A flood of events about ever new requests, on a clock the test moves.
class NotificationFloodTest : public ::testing::Test {
protected:
    NotificationFloodTest()
        : service(QDBusConnection::sessionBus(), 5000,
                  NotificationLimits{
                      .burst = 3, .windowMs = 1000, .shownAtMost = 4, .monotonicMs = [this] { return clockMs; }}) {
        service.start([this](const QString& link, const QString&) { taps << link; });
    }

    // Posted after everything before it, so once it shows, the server has seen all that was sent.
    bool lastShown(qint64 requestId) {
        const QString body = QString::number(requestId);
        return test::runUntil([&] { return !server.shown().isEmpty() && server.shown().last().body == body; });
    }
    void post(qint64 requestId) {
        service.post(notification("notify.dispatch", requestId, QString::number(requestId)));
    }

    test::FakeNotificationServer server;
    // Declared before the service, whose limits read it, so it has its value before the service is
    // made.
    qint64 clockMs = 0;
    NotificationService service;
    QStringList taps;
};

TEST_F(NotificationFloodTest, ABurstShowsAndTheRestOfItsWindowIsDropped) {
    // All hundred come at 0 ms: 1 to 3 use up the burst and the rest are dropped, not kept for
    // later. 101 at 999 ms still falls in that window, and 102 at 1000 ms opens the next.
    for (qint64 id = 1; id <= 100; ++id)
        post(id);
    clockMs = 999;
    post(101);
    clockMs = 1000;
    post(102);
    ASSERT_TRUE(lastShown(102));
    QStringList bodies;
    for (const auto& shown : server.shown())
        bodies << shown.body;
    EXPECT_EQ(bodies, (QStringList{"1", "2", "3", "102"}));
}

TEST_F(NotificationFloodTest, OnlyTheNewestStayShownAndTheClientForgetsTheRest) {
    for (qint64 id = 1; id <= 6; ++id) {
        // A full window between posts keeps the burst limit out of play, leaving only the limit of
        // four shown: 5 pushes out 1, and 6 pushes out 2.
        clockMs += 1000;
        post(id);
        ASSERT_TRUE(lastShown(id));
    }
    const auto& shown = server.shown();
    ASSERT_TRUE(test::runUntil([&] { return server.closedByClient().size() == 2; }));
    EXPECT_EQ(server.closedByClient(), (QList<uint>{shown[0].id, shown[1].id})) << "the oldest two, taken off";
    // Request 1 was taken off, so this tap must open nothing; the tap on 6 after it shows that
    // both were read.
    server.tap(shown[0].id);
    server.tap(shown[5].id);
    ASSERT_TRUE(test::runUntil([&] { return !taps.isEmpty(); }));
    EXPECT_EQ(taps, QStringList{"velmora://request/6"});

    // Requests 3 to 6 are on show now, which is the full four. A repeat of 3 takes its own place,
    // so none has to go.
    clockMs += 1000;
    post(3);  // still shown: replaced, nothing closed
    ASSERT_TRUE(lastShown(3));
    EXPECT_EQ(server.shown().last().replacesId, shown[2].id);
    EXPECT_EQ(server.closedByClient().size(), 2);
}

TEST(NotificationServiceWithoutServer, NotAllowedWhenNobodyAnswers) {
    // No fake server exists in this test, so request() has to end with false by itself.
    NotificationService service(QDBusConnection::sessionBus(), 1000);
    service.start([](const QString&, const QString&) {});
    EXPECT_FALSE(test::runTask(service.request()));
    EXPECT_FALSE(service.allowed());
}

}  // namespace
}  // namespace velmora::platform
