#include <gtest/gtest.h>

#include <QDateTime>
#include <QQuickItem>

#include <ostream>

#include "Beforehand.h"
#include "ShellWindow.h"
#include "api/VelmoraApi.h"
#include "app/Routes.h"
#include "data/Repo.h"
#include "e2e/Phone.h"
#include "geo/Knowledge.h"
#include "strings/Strings.h"
#include "support/DrawnText.h"
#include "support/EventLoop.h"
#include "support/QuickWindow.h"
#include "support/RunTask.h"
#include "ui/components/MapHolder.h"
#include "ui/components/MapSurface.h"
#include "ui/theme/Contrast.h"

// Presses whose call the service is slow to answer, in the client's own window: from the press to
// the answer, what the user pressed shows that it waits, the screen still takes their presses and
// asks nothing twice; once the answer comes, the screen shows what the call did.

using namespace velmora;

namespace {

QByteArray call(const char* verb, const QString& path) { return QByteArray(verb) + ' ' + path.toUtf8(); }

QByteArray requestCall(const char* verb, qint64 id, const char* action) {
    return call(verb, QStringLiteral("/api/requests/%1%2").arg(id).arg(QLatin1String(action)));
}

// The window's map surface, once made: its web view has started the web engine.
ui::components::MapSurface* mapSurfaceOf(const test::ShellWindow& phone) {
    return phone.window()->findChild<ui::components::MapSurface*>(QString(), Qt::FindDirectChildrenOnly);
}

// Until the home map has the page and the page drew what it was given.
bool homeMapDrawn(const test::ShellWindow& phone) {
    if (!phone.reached(app::route::MAP) || !phone.shown(QStringLiteral("homeMap")))
        return false;
    auto* holder = phone.item(QStringLiteral("homeMap"))->findChild<ui::components::MapHolder*>();
    return holder && test::runUntil([&] { return holder->drawn(); });
}

// The conversation of the request has closed for whoever reads it through `api`.
bool talkClosedFor(api::VelmoraApi& api, qint64 id) {
    const std::optional<QString> closes = test::runTask(api.request(id)).chatClosesAt;
    return closes && QDateTime::fromString(*closes, Qt::ISODateWithMs) <= QDateTime::currentDateTimeUtc();
}

class HeldCallThroughTheWindow : public ::testing::Test {
protected:
    // Holds `held`, makes the presses that send it (the last one answering a question) and looks at
    // the window while the service has it: `button` shows its spinner and still takes a press, and
    // no question is asked again. The call stays held until `answered`.
    ::testing::AssertionResult waitsWhileHeld(const QByteArray& held, const QStringList& presses, const QString& button,
                                              const QString& spinner = QStringLiteral("waiting")) {
        phone.relay().hold(held);
        for (qsizetype i = 0; i < presses.size(); ++i) {
            // Every press after the first answers a question, which is the window's own.
            const QString& each = presses[i];
            if (!phone.settled(each) || (i > 0 && !inTheWindow(each)))
                return ::testing::AssertionFailure() << "could not press " << each.toStdString() << " in the window";
            // The answer that does it says what it does.
            if (i > 0 && phone.item(each)->property("text").toString() == Strings::get(QStringLiteral("common.ok")))
                return ::testing::AssertionFailure() << "the question's " << each.toStdString() << " says only \"Ок\"";
            if (!phone.press(each))
                return ::testing::AssertionFailure() << "could not press " << each.toStdString();
        }
        if (!test::runUntil([&] { return phone.relay().holding(); }))
            return ::testing::AssertionFailure() << held.toStdString() << " never went out";
        sign_ = button + u'/' + spinner;
        if (!test::runUntil([&] { return spinsInView(sign_); }))
            return ::testing::AssertionFailure() << button.toStdString() << " shows no sign that it waits";
        phone.screenshot(picture(button));
        if (const double seen = spinnerContrast(sign_); seen < ui::theme::kLargeContrast)
            return ::testing::AssertionFailure()
                   << button.toStdString() << "'s spinner is drawn at " << seen << " : 1 against the button";
        // Judged as the spinner shows: a button held against presses is already greyed out by then.
        if (!phone.item(button)->isEnabled())
            return ::testing::AssertionFailure() << button.toStdString() << " takes no press while it waits";
        if (phone.visible(QStringLiteral("confirmOk")))
            return ::testing::AssertionFailure() << "a question is asked again while the answer is on its way";
        return ::testing::AssertionSuccess();
    }

    // Lets the held call go on to the service; its answer ends the wait.
    bool answered() {
        phone.relay().release();
        return test::runUntil([&] { return !phone.visible(sign_); });
    }

    // The spinner turns, faded in, inside the window, as a user sees it.
    bool spinsInView(const QString& name) const {
        const QQuickItem* spinner = phone.item(name);
        const auto* drawn = spinner ? spinner->property("contentItem").value<QQuickItem*>() : nullptr;
        return spinner && spinner->isVisible() && spinner->property("running").toBool() && drawn &&
               drawn->opacity() == 1.0 && inTheWindow(name);
    }

    // The spinner's arc against the button under it, from the window's picture.
    double spinnerContrast(const QString& name) const {
        const QQuickItem* spinner = phone.item(name);
        if (!test::nextFrame(phone.window()))
            return 0;
        return test::drawnContrast(phone.window()->grabWindow(), spinner->mapRectToScene(spinner->boundingRect()));
    }

    // Drawn inside the window, as a question of the window's own is.
    bool inTheWindow(const QString& name) const {
        const QQuickItem* item = phone.item(name);
        return item->window() == phone.window() &&
               phone.window()->contentItem()->boundingRect().contains(item->mapRectToScene(item->boundingRect()));
    }

    // "held-<button>", and the case of a table after it.
    static QString picture(const QString& button) {
        const QString test = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        const qsizetype slash = test.lastIndexOf(u'/');
        return QStringLiteral("held-") + button + (slash < 0 ? QString() : u'-' + test.mid(slash + 1));
    }

    bool openOnTheMap() { return phone.open() && phone.reached(app::route::MAP); }

    std::optional<qint64> vehicleOf(api::VelmoraApi& api) { return test::runTask(api.me()).vehicle->id; }

    test::ShellWindow phone{{}, test::ShellWindow::Path::Relayed};
    QString sign_;  // what shows that the held call waits
};

TEST_F(HeldCallThroughTheWindow, TheDriversCancelWaitsAndTheRequestIsCancelled) {
    test::signedInEarlier(phone, QStringLiteral("driver"));
    const qint64 id = test::publishedRequest(phone.api(), test::kBreakdown, vehicleOf(phone.api()),
                                             QStringLiteral("Спустило колесо у заправки"));
    phone.platform().positions << test::kBreakdown;
    ASSERT_TRUE(openOnTheMap());
    phone.nav().openRequest(id);

    ASSERT_TRUE(waitsWhileHeld(requestCall("POST", id, "/cancel"),
                               {QStringLiteral("myCancel"), QStringLiteral("confirmOk")}, QStringLiteral("myCancel")));
    ASSERT_TRUE(answered());
    EXPECT_TRUE(phone.shown(QStringLiteral("myClosedLine")));
    EXPECT_FALSE(phone.visible(QStringLiteral("myCancel")));
    EXPECT_EQ(test::runTask(phone.api().request(id)).state, model::RequestState::CANCELLED);
}

// A start with a stored session lands on the home map: its web engine starts and its page loads
// behind the loading view while the boot's calls are still on their way, and the map takes the
// surface once the boot ended.
TEST_F(HeldCallThroughTheWindow, ASignedInStartStartsItsMapWhileTheBootWaits) {
    test::signedInEarlier(phone, QStringLiteral("driver"));
    phone.relay().hold(call("GET", QStringLiteral("/api/inbox")));
    ASSERT_TRUE(phone.open());
    ASSERT_TRUE(test::runUntil([&] { return phone.relay().holding(); }));

    EXPECT_TRUE(test::runUntil([&] { return mapSurfaceOf(phone) && mapSurfaceOf(phone)->ready(); }));
    EXPECT_EQ(phone.shell().gate(), app::AppShell::Gate::Loading);
    EXPECT_FALSE(phone.visible(QStringLiteral("mapWebView")));

    phone.relay().release();
    EXPECT_TRUE(homeMapDrawn(phone));
}

// The sign-in screen has no map: a signed-out start leaves the web engine alone until a map is shown.
TEST_F(HeldCallThroughTheWindow, ASignedOutStartStartsNoMapBeforeTheSignIn) {
    phone.relay().hold(call("GET", QStringLiteral("/api/version")));
    ASSERT_TRUE(phone.open());
    ASSERT_TRUE(test::runUntil([&] { return phone.relay().holding(); }));
    ASSERT_TRUE(test::nextFrame(phone.window()));
    EXPECT_EQ(mapSurfaceOf(phone), nullptr);

    phone.relay().release();
    ASSERT_TRUE(phone.reached(app::route::LOGIN));
    ASSERT_TRUE(phone.shown(QStringLiteral("testSubmit")));
    EXPECT_EQ(mapSurfaceOf(phone), nullptr);

    ASSERT_TRUE(phone.signIn(QStringLiteral("driver")));
    EXPECT_TRUE(homeMapDrawn(phone));
}

// The driver's choice of a helper waits on its filled button, which still takes presses meanwhile.
TEST_F(HeldCallThroughTheWindow, TheDriversChoiceWaitsOnItsFilledButton) {
    test::Phone helper{phone.baseUrl()};
    helper.signIn(QStringLiteral("helper1"), phone.secret());
    test::signedInEarlier(phone, QStringLiteral("driver"));
    const qint64 id = test::publishedRequest(phone.api(), test::kBreakdown, vehicleOf(phone.api()),
                                             QStringLiteral("Сел аккумулятор, машина не заводится"));
    test::runTask(helper.api().respond(id, std::nullopt));
    ASSERT_TRUE(openOnTheMap());
    phone.nav().openRequest(id);

    ASSERT_TRUE(
        waitsWhileHeld(requestCall("POST", id, "/choose"), {QStringLiteral("myChoose0")}, QStringLiteral("myChoose0")));
    ASSERT_TRUE(answered());
    EXPECT_TRUE(phone.shown(QStringLiteral("myUnchoose")));
}

// Either side of the conversation reports the other, once the driver has chosen the helper; the
// report closes the conversation for both, as its question promises. Before the choice there is no
// conversation, and nothing to report.
struct ReportingSide {
    const char* name;
    const char* login;  // on the window
    const char* other;  // on the second phone
    bool requester;     // the window is the driver's
};

void PrintTo(const ReportingSide& side, std::ostream* out) { *out << side.name; }

class ReportThroughTheWindow : public HeldCallThroughTheWindow, public ::testing::WithParamInterface<ReportingSide> {};

TEST_P(ReportThroughTheWindow, TheReportWaitsAndClosesTheConversationForBoth) {
    const ReportingSide& side = GetParam();
    test::Phone other{phone.baseUrl()};
    other.signIn(QString::fromLatin1(side.other), phone.secret());
    test::signedInEarlier(phone, QString::fromLatin1(side.login));
    api::VelmoraApi& driver = side.requester ? phone.api() : other.api();
    api::VelmoraApi& helper = side.requester ? other.api() : phone.api();
    const qint64 id = test::publishedRequest(driver, test::kBreakdown, vehicleOf(driver),
                                             QStringLiteral("Сел аккумулятор, машина не заводится"));
    test::runTask(helper.respond(id, std::nullopt));

    phone.platform().positions << test::kHelperWaits;
    ASSERT_TRUE(openOnTheMap());
    if (side.requester)
        phone.nav().openRequest(id);
    else
        phone.nav().openHelperView(id);
    ASSERT_TRUE(phone.shown(QLatin1String(side.requester ? "myChoose0" : "withdraw")));
    EXPECT_FALSE(phone.visible(QStringLiteral("talkReport"))) << "offered before there is a conversation";

    if (side.requester) {
        ASSERT_TRUE(phone.press(QStringLiteral("myChoose0")));
    } else {
        const model::RequestDto seen = test::runTask(driver.request(id));
        test::runTask(driver.choose(id, seen.responses.value(0).id));
    }
    ASSERT_TRUE(waitsWhileHeld(requestCall("POST", id, "/report"),
                               {QStringLiteral("talkReport"), QStringLiteral("confirmOk")},
                               QStringLiteral("talkReport")));
    ASSERT_TRUE(answered());
    EXPECT_TRUE(phone.shown(QStringLiteral("talkClosed")));
    EXPECT_FALSE(phone.visible(QStringLiteral("talkReport")));
    EXPECT_FALSE(phone.visible(QStringLiteral("talkError")));
    EXPECT_TRUE(talkClosedFor(other.api(), id));
}

INSTANTIATE_TEST_SUITE_P(BothSides, ReportThroughTheWindow,
                         ::testing::Values(ReportingSide{"driver", "driver", "helper1", true},
                                           ReportingSide{"helper", "helper1", "driver", false}),
                         [](const ::testing::TestParamInfo<ReportingSide>& info) { return info.param.name; });

// A helper whose response the driver passed over has no conversation with them, and no one to
// report.
using ReportOfferedThroughTheWindow = HeldCallThroughTheWindow;

TEST_F(ReportOfferedThroughTheWindow, NotToAHelperPassedOver) {
    test::Phone driver{phone.baseUrl()};
    driver.signIn(QStringLiteral("driver"), phone.secret());
    test::Phone chosenHelper{phone.baseUrl()};
    chosenHelper.signIn(QStringLiteral("helper1"), phone.secret());
    test::signedInEarlier(phone, QStringLiteral("helper2"));
    const qint64 id = test::publishedRequest(driver.api(), test::kBreakdown, vehicleOf(driver.api()),
                                             QStringLiteral("Сел аккумулятор, машина не заводится"));
    test::runTask(chosenHelper.api().respond(id, std::nullopt));
    test::runTask(phone.api().respond(id, std::nullopt));
    const model::RequestDto seen = test::runTask(driver.api().request(id));
    ASSERT_EQ(seen.responses.size(), 2);
    test::runTask(driver.api().choose(id, seen.responses[0].id));

    phone.platform().positions << test::kHelperWaits;
    ASSERT_TRUE(openOnTheMap());
    phone.nav().openHelperView(id);
    ASSERT_TRUE(phone.shown(QStringLiteral("notChosen")));
    EXPECT_FALSE(phone.visible(QStringLiteral("talkReport")));
}

// The driver deletes their second vehicle, then their account: each deletion asks first, waits in
// view for the service and then shows what it did.
TEST_F(HeldCallThroughTheWindow, DeletingAVehicleAndTheAccountWaitsAndIsDone) {
    test::signedInEarlier(phone, QStringLiteral("driver"));
    model::VehicleDto second;
    second.make = QStringLiteral("Kia");
    second.model = QStringLiteral("Rio");
    second.plate = QStringLiteral("Е789КХ799");
    const qint64 id = *test::runTask(phone.api().addVehicle(second)).vehicles.last().id;
    ASSERT_TRUE(openOnTheMap());

    ASSERT_TRUE(phone.press(QStringLiteral("tab-vehicles")));
    ASSERT_TRUE(phone.press(QStringLiteral("editVehicle_%1").arg(id)));
    ASSERT_TRUE(waitsWhileHeld(call("DELETE", QStringLiteral("/api/me/vehicles/%1").arg(id)),
                               {QStringLiteral("vehicleDelete"), QStringLiteral("confirmOk")},
                               QStringLiteral("vehicleDelete")));
    ASSERT_TRUE(answered());
    EXPECT_TRUE(test::runUntil([&] { return !phone.visible(QStringLiteral("editVehicle_%1").arg(id)); }));
    EXPECT_EQ(phone.repo().me()->vehicles.size(), 1);

    ASSERT_TRUE(phone.press(QStringLiteral("tab-profile")));
    ASSERT_TRUE(phone.reached(app::route::PROFILE));
    ASSERT_TRUE(waitsWhileHeld(call("DELETE", QStringLiteral("/api/me")),
                               {QStringLiteral("deleteAccount"), QStringLiteral("confirmOk")},
                               QStringLiteral("deleteAccount")));
    ASSERT_TRUE(answered());
    EXPECT_TRUE(phone.reached(app::route::LOGIN));
    EXPECT_FALSE(phone.repo().me().has_value());
}

// A failure type picked on the draft waits in the field for the service, and stays picked.
TEST_F(HeldCallThroughTheWindow, AFailureTypePickedOnTheDraftWaitsAndIsKept) {
    test::signedInEarlier(phone, QStringLiteral("driver"));
    phone.platform().positions << test::kBreakdown;
    ASSERT_TRUE(openOnTheMap());
    ASSERT_TRUE(phone.press(QStringLiteral("hazard")));
    ASSERT_TRUE(phone.reached(app::route::CREATE));
    ASSERT_TRUE(phone.type(QStringLiteral("descriptionInput"), QStringLiteral("Не заводится, сел аккумулятор")));
    ASSERT_TRUE(phone.press(QStringLiteral("analyze")));
    ASSERT_TRUE(phone.shown(QStringLiteral("failureField")));
    const qint64 id = phone.repo().active()->id;

    const QString before = phone.item(QStringLiteral("failureField"))->property("text").toString();
    ASSERT_TRUE(phone.press(QStringLiteral("failureField")));
    ASSERT_TRUE(phone.shown(QStringLiteral("failureItem0")));
    QString entry;
    QString label;
    for (int i = 0; label.isEmpty() || label == before; ++i) {
        entry = QStringLiteral("failureItem%1").arg(i);
        ASSERT_TRUE(phone.shown(entry));
        label = phone.item(entry)->property("modelData").toString();
    }
    ASSERT_TRUE(waitsWhileHeld(requestCall("PUT", id, "/manual"), {entry}, QStringLiteral("failure"),
                               QStringLiteral("failureWaiting")));
    EXPECT_TRUE(phone.says(QStringLiteral("failureField"), label)) << "while the pick waits";
    ASSERT_TRUE(answered());
    EXPECT_TRUE(phone.says(QStringLiteral("failureField"), label));
    // The service holds the type picked, and so does the window's draft.
    const std::optional<QString> code = test::runTask(phone.api().request(id)).aiCard.failureCode;
    const std::optional<geo::FailureType> held = phone.repo().knowledge()->failure(code);
    EXPECT_EQ(held ? held->title : QString(), label);
    EXPECT_EQ(phone.repo().active()->aiCard.failureCode, code);
}

}  // namespace
