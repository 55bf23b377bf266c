#include <gtest/gtest.h>

#include <QImage>

#include "ShellWindow.h"
#include "api/VelmoraApi.h"
#include "app/Routes.h"
#include "data/Repo.h"
#include "e2e/Phone.h"
#include "support/EventLoop.h"
#include "support/ImageBytes.h"
#include "support/RunTask.h"

// The helper's road in the client's own window, pressed like a user, with the driver on the
// service client of a second phone: the inbox offers the request, the helper responds, is chosen,
// is tracked, confirms the meeting with the driver's code, and both complete.

using namespace velmora;

namespace {

constexpr model::LatLon kBreakdown{55.8400, 37.6156};
constexpr model::LatLon kHelperWaits{55.8415, 37.6190};
constexpr model::LatLon kHelperOnTheWay{55.8409, 37.6175};

model::PresenceUpdate waitingAt(model::LatLon point) {
    model::PresenceUpdate here;
    here.mode = model::PresenceMode::HERE;
    here.lat = point.lat;
    here.lon = point.lon;
    here.ttlSec = 3600;
    return here;
}

TEST(HelperRoadThroughTheWindow, HelperTakesARequestFromTheInboxToTheEnd) {
    test::ShellWindow helper;
    test::Phone driver{helper.baseUrl()};
    driver.signIn(QStringLiteral("driver"), helper.secret());

    // The helper's phone: signed in earlier (its token kept), waiting near the breakdown.
    const model::AuthSession session =
        test::runTask(helper.api().authTest(QStringLiteral("helper1"), helper.secret(), model::ClientKind::ANDROID));
    helper.platform().setSavedToken(session.token);
    test::runTask(helper.api().putPresence(waitingAt(kHelperWaits)));

    ASSERT_TRUE(helper.open());
    ASSERT_TRUE(helper.reached(app::route::MAP));
    ASSERT_TRUE(test::runUntil([&] { return helper.repo().knowledge().has_value(); }));

    ASSERT_TRUE(helper.press(QStringLiteral("tab-inbox")));
    ASSERT_TRUE(helper.shown(QStringLiteral("inboxList")));

    const qint64 id = test::publishedRequest(driver.api(), kBreakdown, driver.repo().me()->vehicle->id,
                                             QStringLiteral("Сел аккумулятор, машина не заводится"));
    const QString card = QStringLiteral("inboxCard%1").arg(id);

    // The dispatch reaches the inbox through the events stream, and the tab counts it.
    ASSERT_TRUE(helper.shown(card));
    EXPECT_FALSE(helper.shell().tabs().value(1).badge.isEmpty());
    helper.screenshot(QStringLiteral("helper-road-inbox"));
    ASSERT_TRUE(helper.press(card));
    ASSERT_TRUE(helper.reached(app::route::HELPER));
    ASSERT_TRUE(helper.shown(QStringLiteral("respond")));
    ASSERT_TRUE(helper.type(QStringLiteral("commentInput"), QStringLiteral("  cables in the boot ")));
    ASSERT_TRUE(helper.press(QStringLiteral("respond")));
    ASSERT_TRUE(helper.shown(QStringLiteral("withdraw")));

    // The driver chooses the helper; the helper's view follows by its events.
    const model::RequestDto seen = test::runTask(driver.api().request(id));
    ASSERT_EQ(seen.responses.size(), 1);
    EXPECT_EQ(seen.responses[0].comment, QStringLiteral("cables in the boot"));
    const model::RequestDto chosen = test::runTask(driver.api().choose(id, seen.responses[0].id));
    ASSERT_TRUE(helper.shown(QStringLiteral("meetCode")));

    // The helper's known position reaches the driver's track.
    helper.platform().positions << kHelperOnTheWay;
    test::runTask(helper.repo().locate());
    ASSERT_TRUE(test::waitUntil([&] { return driver.heard(QStringLiteral("track.point"), id); }));
    const auto track = test::runTask(driver.api().track(id));
    ASSERT_FALSE(track.isEmpty());
    EXPECT_EQ(track.back().lat, kHelperOnTheWay.lat);

    // The driver's code, typed into the field, confirms the meeting.
    ASSERT_TRUE(chosen.meetCode.has_value());
    ASSERT_TRUE(helper.type(QStringLiteral("meetCodeInput"), *chosen.meetCode));
    helper.screenshot(QStringLiteral("helper-road-chosen"));
    ASSERT_TRUE(helper.press(QStringLiteral("confirmCode")));
    ASSERT_TRUE(helper.shown(QStringLiteral("photoBefore")));
    // A photo of the car before the work, picked on the device, says that it reached the service.
    QImage taken(64, 48, QImage::Format_RGB32);
    taken.fill(Qt::darkGray);
    helper.platform().photos << test::imageBytes(taken, "JPEG");
    ASSERT_TRUE(helper.press(QStringLiteral("photoBefore")));
    EXPECT_TRUE(helper.says(QStringLiteral("photosArrived"), QStringLiteral("Загружено фото: до — 1, после — 0")));
    EXPECT_EQ(test::runTask(driver.api().request(id)).photos.size(), 1);
    ASSERT_TRUE(test::waitUntil([&] {
        return driver.heard(QStringLiteral("request.updated"), id,
                            [](const model::SseEventDto& e) { return e.state == model::RequestState::CONFIRMED; });
    }));

    // Both complete: the helper first, then the driver; the helper is asked for a review.
    ASSERT_TRUE(helper.press(QStringLiteral("completeHelped")));
    ASSERT_TRUE(test::runUntil([&] { return !helper.visible(QStringLiteral("completeHelped")); }));
    test::runTask(driver.api().complete(id, QStringLiteral("helped"), std::nullopt));
    ASSERT_TRUE(helper.shown(QStringLiteral("reviewSend")));
    ASSERT_TRUE(helper.press(QStringLiteral("star5")));
    ASSERT_TRUE(helper.press(QStringLiteral("reviewSend")));
    ASSERT_TRUE(helper.shown(QStringLiteral("closingLine")));
    EXPECT_TRUE(helper.says(QStringLiteral("closingLine"), QStringLiteral("Закрыта · Помогли")));
    helper.screenshot(QStringLiteral("helper-road-closed"));
    // The other screens on the way (the home map) answer for their warnings in their own tests.
    const QStringList helperWarnings = test::windowWarnings().filter(QStringLiteral("/screens/helper/"));
    EXPECT_TRUE(helperWarnings.isEmpty()) << helperWarnings.join(u'\n').toStdString();
}

}  // namespace
