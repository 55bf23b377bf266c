#include <gtest/gtest.h>

#include <QQuickItem>

#include <functional>
#include <ostream>

#include "Beforehand.h"
#include "ShellWindow.h"
#include "api/VelmoraApi.h"
#include "app/EventNotifications.h"
#include "app/Routes.h"
#include "data/Repo.h"
#include "e2e/Phone.h"
#include "standin/ServiceClient.h"
#include "strings/Strings.h"
#include "support/EventLoop.h"
#include "support/RunTask.h"
#include "ui/screens/account/HistoryRow.h"

// Which view of a request the window opens, and what it shows of it, when the user's role, the
// requests they look at and the order of the service's answers vary: the driver's request on a
// second phone, the user on the window.

using namespace velmora;
using standin::testing::Json;
using test::chosen;
using test::kBreakdown;
using test::kHelperWaits;
using test::signedInEarlier;

namespace {

// A visible item under `from` whose text holds `text`, or null.
QQuickItem* showing(QQuickItem* from, const QString& text) {
    if (!from->isVisible())
        return nullptr;
    if (from->property("text").toString().contains(text))
        return from;
    for (QQuickItem* child : from->childItems()) {
        if (QQuickItem* found = showing(child, text))
            return found;
    }
    return nullptr;
}

bool activeIs(const test::ShellWindow& phone, qint64 id) {
    return test::runUntil([&] { return phone.repo().active() && phone.repo().active()->id == id; });
}

qint64 shownRequestId(const test::ShellWindow& phone) {
    const auto* screen = phone.item(QStringLiteral("screen"))->property("item").value<QQuickItem*>();
    return screen ? screen->property("model").value<QObject*>()->property("requestId").toLongLong() : 0;
}

// The chosen helper's request is theirs to help with: the hazard button and the home map's card
// open the helper's view of it, never the driver's own view with the helper's name and the
// driver's buttons.
TEST(RequestViewsThroughTheWindow, TheChosenHelpersButtonAndCardOpenTheHelpersView) {
    test::ShellWindow helper;
    test::Phone driver{helper.baseUrl()};
    driver.signIn(QStringLiteral("driver"), helper.secret());
    signedInEarlier(helper, QStringLiteral("helper1"));
    const qint64 id = test::publishedRequest(driver.api(), test::kBreakdown, driver.repo().me()->vehicle->id,
                                             QStringLiteral("Сел аккумулятор, машина не заводится"));
    chosen(helper.api(), driver.api(), id);

    helper.platform().positions << kHelperWaits;
    ASSERT_TRUE(helper.open());
    ASSERT_TRUE(helper.reached(app::route::MAP));
    ASSERT_TRUE(activeIs(helper, id));
    const QString driversView = Strings::get(QStringLiteral("my.contact"));
    for (const char* opener : {"hazard", "activeCard"}) {
        ASSERT_TRUE(helper.press(QString::fromLatin1(opener))) << opener;
        ASSERT_TRUE(helper.reached(app::route::HELPER)) << opener;
        ASSERT_TRUE(helper.shown(QStringLiteral("meetCodeInput"))) << opener;
        EXPECT_EQ(shownRequestId(helper), id) << opener;
        EXPECT_FALSE(helper.visible(QStringLiteral("myUnchoose"))) << opener;
        EXPECT_EQ(showing(helper.window()->contentItem(), driversView), nullptr) << opener;
        ASSERT_TRUE(helper.press(QStringLiteral("shellBack"))) << opener;
        ASSERT_TRUE(helper.reached(app::route::MAP)) << opener;
    }
}

// A closed request looked at from the history leaves the one under way the driver's: back from
// it, the hazard button opens the request under way, not creation.
TEST(RequestViewsThroughTheWindow, ARequestUnderWayStaysTheDriversAfterAClosedOneWasLookedAt) {
    test::ShellWindow driver;
    signedInEarlier(driver, QStringLiteral("driver"));
    const std::optional<qint64> vehicle = test::runTask(driver.api().me()).vehicle->id;
    const qint64 closed =
        test::publishedRequest(driver.api(), test::kBreakdown, vehicle, QStringLiteral("Спустило колесо у заправки"));
    test::runTask(driver.api().cancel(closed, QString()));
    const qint64 underWay = test::publishedRequest(driver.api(), test::kBreakdown, vehicle,
                                                   QStringLiteral("Сел аккумулятор, машина не заводится"));

    driver.platform().positions << kBreakdown;
    ASSERT_TRUE(driver.open());
    ASSERT_TRUE(driver.reached(app::route::MAP));
    ASSERT_TRUE(activeIs(driver, underWay));
    ASSERT_TRUE(driver.press(QStringLiteral("tab-profile")));
    ASSERT_TRUE(driver.reached(app::route::PROFILE));
    QString row;
    ASSERT_TRUE(test::runUntil([&] {
        for (int i = 0; QQuickItem* each = driver.item(QStringLiteral("history%1").arg(i)); ++i) {
            if (each->property("modelData").value<ui::screens::HistoryRow>().key == QString::number(closed))
                row = each->objectName();
        }
        return !row.isEmpty();
    }));
    ASSERT_TRUE(driver.press(row));
    ASSERT_TRUE(driver.reached(app::route::REQUEST));
    ASSERT_TRUE(driver.shown(QStringLiteral("myClosedLine")));
    EXPECT_EQ(shownRequestId(driver), closed);

    ASSERT_TRUE(driver.press(QStringLiteral("shellBack")));
    ASSERT_TRUE(driver.reached(app::route::PROFILE));
    ASSERT_TRUE(driver.press(QStringLiteral("tab-map")));
    ASSERT_TRUE(driver.press(QStringLiteral("hazard")));
    ASSERT_TRUE(driver.reached(app::route::REQUEST));
    EXPECT_EQ(shownRequestId(driver), underWay);
}

// One of the user's own requests that is not the one under way, opened from outside the window: the
// helper's view opens first, its card says the request is the user's own, and the requester's view
// takes its place and draws it, whatever opened it.
TEST(RequestViewsThroughTheWindow, AnOwnRequestOpenedFromOutsideIsDrawnInTheRequestersView) {
    test::ShellWindow driver;
    signedInEarlier(driver, QStringLiteral("driver"));
    const std::optional<qint64> vehicle = test::runTask(driver.api().me()).vehicle->id;
    const qint64 closed =
        test::publishedRequest(driver.api(), test::kBreakdown, vehicle, QStringLiteral("Спустило колесо у заправки"));
    const QString shared = test::runTask(driver.api().share(closed)).url;
    test::runTask(driver.api().cancel(closed, QString()));
    const QString tapped =
        app::EventNotifications::notificationFor({.type = QStringLiteral("message.new"), .requestId = closed})->link;

    driver.platform().positions << kBreakdown;
    ASSERT_TRUE(driver.open());
    ASSERT_TRUE(driver.reached(app::route::MAP));
    const struct {
        const char* opener;
        QString link;
    } openers[] = {{"a notification", tapped},
                   {"a link", QStringLiteral("velmora://request/") + QString::number(closed)},
                   {"a share link", shared}};
    for (const auto& c : openers) {
        SCOPED_TRACE(c.opener);
        test::runTask(driver.repo().handleDeepLink(c.link));
        ASSERT_TRUE(driver.reached(app::route::REQUEST));
        ASSERT_TRUE(driver.shown(QStringLiteral("myClosedLine")));
        EXPECT_EQ(shownRequestId(driver), closed);
        driver.screenshot(QStringLiteral("own-request-from-outside"));
        ASSERT_TRUE(driver.press(QStringLiteral("shellBack")));
        ASSERT_TRUE(driver.reached(app::route::MAP));
    }
}

// The helper's own action answers last: the service has done it, and an event's reload of the
// request, sent meanwhile, answered first with the state from before. The screen shows what the
// action did.
struct LateAnswer {
    const char* name;
    model::RequestState from;  // OPEN: not yet responded
    const char* call;          // the action's path under the request
    const char* ready;         // what the screen shows before the action
    std::function<bool(const test::ShellWindow&, const model::RequestDto&)> act;
    std::function<bool(const test::ShellWindow&)> done;
};

void PrintTo(const LateAnswer& action, std::ostream* out) { *out << action.name; }

class LateAnswerThroughTheWindow : public ::testing::TestWithParam<LateAnswer> {
protected:
    // The events streams end and stay out until `resume`, so what the service does meanwhile is
    // never announced.
    void cut() { control("cut"); }
    void resume() { control("resume"); }
    void control(const std::string& what) {
        controls.expect(204,
                        controls.send("POST", "/standin/events/" + what, Json{{"secret", helper.standin.secret()}}));
    }
    // The window's reads of the request since the action went out: its own view's, and the
    // repository's of the active one.
    qsizetype reloads(qint64 id) const {
        return helper.relay().answered("GET /api/requests/" + QByteArray::number(id) + "/card") +
               helper.relay().answered("GET /api/requests/active");
    }

    test::ShellWindow helper{{.flags = {"--test-controls", "on"}}, test::ShellWindow::Path::Relayed};
    standin::testing::ServiceClient controls{helper.standin.baseUrl()};
};

TEST_P(LateAnswerThroughTheWindow, TheActionsAnswerShows) {
    const LateAnswer& action = GetParam();
    test::Phone driver{helper.baseUrl()};
    driver.signIn(QStringLiteral("driver"), helper.secret());
    signedInEarlier(helper, QStringLiteral("helper1"));
    const qint64 id = test::publishedRequest(driver.api(), test::kBreakdown, driver.repo().me()->vehicle->id,
                                             QStringLiteral("Сел аккумулятор, машина не заводится"));
    model::RequestDto request = test::runTask(driver.api().request(id));
    if (action.from != model::RequestState::OPEN)
        request = chosen(helper.api(), driver.api(), id);
    if (action.from == model::RequestState::CONFIRMED)
        test::runTask(helper.api().confirmCode(id, request.meetCode.value_or(QString())));

    ASSERT_TRUE(helper.open());
    ASSERT_TRUE(helper.reached(app::route::MAP));
    helper.nav().openHelperView(id);
    ASSERT_TRUE(helper.shown(QString::fromLatin1(action.ready)));

    helper.relay().hold("POST /api/requests/" + QByteArray::number(id) + action.call);
    ASSERT_TRUE(action.act(helper, request));
    ASSERT_TRUE(test::runUntil([&] { return helper.relay().holding(); }));
    // The stream opens anew, and the window reads the request again before the action reaches the service.
    cut();
    resume();
    ASSERT_TRUE(test::runUntil([&] { return reloads(id) > 0; }));
    // Only the action's own answer can show its result: the event it sets off is never heard.
    cut();
    helper.relay().release();
    EXPECT_TRUE(action.done(helper));
    resume();
}

INSTANTIATE_TEST_SUITE_P(
    HelperActions, LateAnswerThroughTheWindow,
    ::testing::Values(LateAnswer{"respond", model::RequestState::OPEN, "/responses", "respond",
                                 [](const test::ShellWindow& w, const model::RequestDto&) {
                                     return w.press(QStringLiteral("respond"));
                                 },
                                 [](const test::ShellWindow& w) { return w.shown(QStringLiteral("withdraw")); }},
                      LateAnswer{"confirm", model::RequestState::CHOSEN, "/confirm-code", "meetCodeInput",
                                 [](const test::ShellWindow& w, const model::RequestDto& r) {
                                     return w.type(QStringLiteral("meetCodeInput"), r.meetCode.value_or(QString())) &&
                                            w.press(QStringLiteral("confirmCode"));
                                 },
                                 [](const test::ShellWindow& w) { return w.shown(QStringLiteral("photoBefore")); }},
                      LateAnswer{"complete", model::RequestState::CONFIRMED, "/complete", "completeHelped",
                                 [](const test::ShellWindow& w, const model::RequestDto&) {
                                     return w.press(QStringLiteral("completeHelped"));
                                 },
                                 [](const test::ShellWindow& w) {
                                     return test::runUntil(
                                                [&] { return !w.visible(QStringLiteral("completeHelped")); }) &&
                                            w.visible(QStringLiteral("photoBefore"));
                                 }}),
    [](const ::testing::TestParamInfo<LateAnswer>& info) { return info.param.name; });

}  // namespace
