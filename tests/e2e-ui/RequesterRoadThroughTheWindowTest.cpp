#include <gtest/gtest.h>

#include "ShellWindow.h"
#include "api/VelmoraApi.h"
#include "app/Routes.h"
#include "data/Repo.h"
#include "e2e/Phone.h"
#include "strings/Strings.h"
#include "support/EventLoop.h"
#include "support/RunTask.h"

// The driver's road in the client's own window, pressed like a user, with the helper on the
// service client of a second phone: the driver publishes, the helper responds, the driver chooses
// them, they write to each other until the driver reports the helper (which closes their conversation),
// the helper confirms the meeting with the code the driver's screen shows, both complete and the
// driver reviews the helper.

using namespace velmora;

namespace {

constexpr model::LatLon kBreakdown{55.8400, 37.6156};

TEST(RequesterRoadThroughTheWindow, DriverFollowsAPublishedRequestToTheReview) {
    test::ShellWindow driver;
    test::Phone helper{driver.baseUrl()};
    helper.signIn(QStringLiteral("helper1"), driver.secret());
    driver.platform().positions << kBreakdown;
    ASSERT_TRUE(driver.open());
    ASSERT_TRUE(driver.signIn(QStringLiteral("driver")));
    ASSERT_TRUE(driver.reached(app::route::MAP));

    ASSERT_TRUE(driver.press(QStringLiteral("hazard")));
    ASSERT_TRUE(driver.reached(app::route::CREATE));
    ASSERT_TRUE(driver.type(QStringLiteral("descriptionInput"), QStringLiteral("Не заводится, сел аккумулятор")));
    ASSERT_TRUE(driver.press(QStringLiteral("analyze")));
    ASSERT_TRUE(driver.press(QStringLiteral("publish")));
    ASSERT_TRUE(driver.reached(app::route::REQUEST));
    const qint64 id = driver.repo().active()->id;
    // The screens on the way answer for their own warnings in their own tests.
    test::windowWarnings().clear();

    // The helper's response reaches the open request through the events stream.
    test::runTask(helper.api().respond(id, QStringLiteral("Есть провода")));
    ASSERT_TRUE(driver.shown(QStringLiteral("myChoose0")));
    driver.screenshot(QStringLiteral("requester-road-open"));
    ASSERT_TRUE(driver.press(QStringLiteral("myChoose0")));
    ASSERT_TRUE(driver.shown(QStringLiteral("myMeetCode")));
    ASSERT_TRUE(driver.shown(QStringLiteral("myUnchoose")));

    // They write to each other; the helper's message reaches the driver's conversation.
    ASSERT_TRUE(driver.type(QStringLiteral("talkInputInput"), QStringLiteral("Жду у шлагбаума")));
    ASSERT_TRUE(driver.press(QStringLiteral("talkSend")));
    ASSERT_TRUE(driver.says(QStringLiteral("talkBubble0"), QStringLiteral("Жду у шлагбаума")));
    ASSERT_TRUE(test::waitUntil([&] { return helper.heard(QStringLiteral("message.new"), id); }));
    const auto seen = test::runTask(helper.api().requestMessages(id));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_FALSE(seen[0].mine);
    test::runTask(helper.api().sendRequestMessage(id, {.text = QStringLiteral("Буду через 5 минут")}));
    ASSERT_TRUE(driver.says(QStringLiteral("talkBubble1"), QStringLiteral("Буду через 5 минут")));
    driver.screenshot(QStringLiteral("requester-road-chosen"));

    // The driver reports the helper: the conversation closes for both, as the confirmation promises.
    ASSERT_TRUE(driver.press(QStringLiteral("talkReport")));
    ASSERT_TRUE(driver.press(QStringLiteral("confirmOk")));
    ASSERT_TRUE(driver.shown(QStringLiteral("talkClosed")));
    EXPECT_FALSE(driver.visible(QStringLiteral("talkError")));

    // The helper meets the driver and types the code the driver's screen shows.
    const QString code = driver.item(QStringLiteral("myMeetCode"))->property("text").toString();
    ASSERT_FALSE(code.isEmpty());
    EXPECT_EQ(test::runTask(helper.api().confirmCode(id, code)).state, model::RequestState::CONFIRMED);
    ASSERT_TRUE(driver.shown(QStringLiteral("completeHelped")));
    EXPECT_FALSE(driver.visible(QStringLiteral("myUnchoose")));

    // Both complete: the helper first, then the driver, who then reviews the helper.
    test::runTask(helper.api().complete(id, QStringLiteral("helped"), std::nullopt));
    ASSERT_TRUE(driver.press(QStringLiteral("completeHelped")));
    ASSERT_TRUE(driver.press(QStringLiteral("star5")));
    ASSERT_TRUE(driver.press(QStringLiteral("reviewSend")));
    ASSERT_TRUE(test::runUntil([&] { return !driver.visible(QStringLiteral("reviewSend")); }));
    const QString closed = driver.item(QStringLiteral("myClosedLine"))->property("text").toString();
    EXPECT_TRUE(closed.endsWith(QStringLiteral(" · ") + Strings::get(QStringLiteral("my.complete.helped"))))
        << closed.toStdString();
    EXPECT_EQ(test::runTask(helper.api().request(id)).state, model::RequestState::DONE);
    driver.screenshot(QStringLiteral("requester-road-closed"));

    ASSERT_TRUE(driver.press(QStringLiteral("myBackToMap")));
    ASSERT_TRUE(driver.reached(app::route::MAP));
    const QStringList requesterWarnings = test::windowWarnings().filter(QStringLiteral("/screens/requester/"));
    EXPECT_TRUE(requesterWarnings.isEmpty()) << requesterWarnings.join(u'\n').toStdString();
}

}  // namespace
