#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include <functional>
#include <ostream>

#include "Beforehand.h"
#include "ShellWindow.h"
#include "api/VelmoraApi.h"
#include "app/Routes.h"
#include "data/Repo.h"
#include "e2e/Phone.h"
#include "support/EventLoop.h"
#include "support/QuickWindow.h"
#include "support/RunTask.h"

// A press whose answer puts the button that undoes it where the pointer is: a double click, or a
// second click of a user who saw no change, lands on that button. It asks before undoing anything.

using namespace velmora;

namespace {

struct Swap {
    const char* name;
    const char* login;
    const char* first;   // the button pressed
    const char* second;  // the button that takes its place, and would undo what the first did
    // Prepares the service and the phone, opens the window and brings it to the first button.
    std::function<bool(test::ShellWindow&, test::Phone& other)> reach;
    // What the first press did, as the service holds it.
    std::function<bool(test::ShellWindow&)> done;
};

void PrintTo(const Swap& swap, std::ostream* out) { *out << swap.name; }

class SecondPressThroughTheWindow : public ::testing::TestWithParam<Swap> {
protected:
    // Clicks where the item is drawn, as a user's pointer that stays put.
    QPointF spotOf(const QString& name) const {
        QQuickItem* item = phone.item(name);
        test::scrollIntoView(item);
        test::nextFrame(phone.window());
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    }
    void clickAt(QPointF spot) const { QTest::mouseClick(phone.window(), Qt::LeftButton, {}, spot.toPoint()); }

    test::ShellWindow phone;
    test::Phone other{phone.baseUrl()};
};

TEST_P(SecondPressThroughTheWindow, TheButtonThatTakesThePlaceAsksFirst) {
    const Swap& swap = GetParam();
    test::signedInEarlier(phone, QString::fromLatin1(swap.login));
    ASSERT_TRUE(swap.reach(phone, other));
    const QString first = QString::fromLatin1(swap.first);
    const QString second = QString::fromLatin1(swap.second);
    ASSERT_TRUE(phone.shown(first));
    // A second click that comes within a moment of the swap is not taken at all (the pointer's own
    // test shows that); this one comes as late as a click may, once the moment has passed.
    phone.window()->findChild<QObject*>(QStringLiteral("pressGuard"))->setProperty("settleMs", 0);

    const QPointF spot = spotOf(first);
    clickAt(spot);
    ASSERT_TRUE(test::runUntil([&] { return !phone.visible(first) && phone.visible(second); }));
    ASSERT_TRUE(test::nextFrame(phone.window()));
    phone.screenshot(QStringLiteral("second-press-") + QLatin1String(swap.name));
    clickAt(spot);
    ASSERT_TRUE(phone.settled(QStringLiteral("confirmDismiss"))) << "the second click undid the first unasked";
    ASSERT_TRUE(phone.press(QStringLiteral("confirmDismiss")));
    ASSERT_TRUE(test::runUntil([&] { return !phone.visible(QStringLiteral("confirmOk")); }));
    EXPECT_TRUE(phone.visible(second));
    EXPECT_TRUE(swap.done(phone));
}

// The helper on the profile's streaming tab, which their phone can stream from.
bool onTheStreamingTab(test::ShellWindow& phone, test::Phone&) {
    phone.platform().positions << test::kHelperWaits << test::kHelperWaits << test::kHelperWaits;
    return phone.open() && phone.reached(app::route::MAP) && phone.press(QStringLiteral("tab-profile")) &&
           phone.reached(app::route::PROFILE) && phone.press(QStringLiteral("presenceTabsSegments/segment0"));
}

// The driver's open request with the helper's response, on the window.
bool atTheResponse(test::ShellWindow& phone, test::Phone& helper) {
    helper.signIn(QStringLiteral("helper1"), phone.secret());
    const qint64 id = test::publishedRequest(phone.api(), test::kBreakdown, test::runTask(phone.api().me()).vehicle->id,
                                             QStringLiteral("Сел аккумулятор, машина не заводится"));
    test::runTask(helper.api().respond(id, std::nullopt));
    if (!phone.open() || !phone.reached(app::route::MAP))
        return false;
    phone.nav().openRequest(id);
    return true;
}

INSTANTIATE_TEST_SUITE_P(
    Swaps, SecondPressThroughTheWindow,
    ::testing::Values(Swap{"streamOn", "helper1", "streamOn", "presenceOff", onTheStreamingTab,
                           [](test::ShellWindow& phone) {
                               return test::runTask(phone.api().me()).presence.mode == model::PresenceMode::STREAM;
                           }},
                      Swap{"choose", "driver", "myChoose0", "myUnchoose", atTheResponse,
                           [](test::ShellWindow& phone) {
                               return test::runTask(phone.api().request(phone.repo().active()->id)).state ==
                                      model::RequestState::CHOSEN;
                           }}),
    [](const ::testing::TestParamInfo<Swap>& info) { return info.param.name; });

}  // namespace
