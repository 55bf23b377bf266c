#include <gtest/gtest.h>

#include <QDateTime>
#include <QPoint>
#include <QQuickItem>
#include <QTest>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "api/VelmoraApi.h"
#include "app/Routes.h"
#include "e2e-ui/RequestSteps.h"
#include "e2e-ui/ShellWindow.h"
#include "standin/ServiceClient.h"
#include "strings/Strings.h"
#include "support/EventLoop.h"
#include "support/QuickWindow.h"
#include "support/WindowWarnings.h"
#include "ui/screens/map/MapDefaults.h"

using namespace velmora;
using standin::testing::Json;

namespace {

constexpr int kWheelRow = 40;  // the height of one row of a duration wheel

// The driver's own page in the client's window over the stand-in. What the service holds is read
// by a second client of the same user, so the test sees the stand-in's state, not the window's.
class ProfileThroughTheWindow : public ::testing::Test {
protected:
    QQuickWindow* window() const { return phone.window(); }
    QQuickItem* item(const char* name) const { return phone.item(QString::fromLatin1(name)); }
    bool shown(const char* name) const { return phone.shown(QString::fromLatin1(name)); }
    bool says(const char* name, const QString& text) const { return phone.says(QString::fromLatin1(name), text); }
    bool press(const char* name) const { return phone.press(QString::fromLatin1(name)); }
    bool type(const char* name, const QString& text) const { return phone.type(QString::fromLatin1(name), text); }

    // Opens the picker from the profile's button and takes the point it opens on.
    void pickThrough(const char* button) {
        ASSERT_TRUE(press(button));
        ASSERT_TRUE(phone.reached(app::route::PICK));
        ASSERT_TRUE(press("pickConfirm"));
        ASSERT_TRUE(phone.reached(app::route::PROFILE));
    }

    // Drags the wheel by whole rows (positive: later numbers) as a finger would: until its list
    // has moved that far, whatever the drag threshold took, then holds still before letting go,
    // so the wheel comes to rest there instead of flinging on.
    void turnWheel(const char* wheel, int rows) {
        QQuickItem* list = item((std::string(wheel) + "List").c_str());
        ASSERT_NE(list, nullptr) << wheel;
        test::scrollIntoView(list);
        test::runFor(100);
        const qreal target = list->property("contentY").toDouble() + rows * kWheelRow;
        const auto short_ = [&] {
            const qreal y = list->property("contentY").toDouble();
            return rows > 0 ? y < target : y > target;
        };
        QPoint at = list->mapToScene(QPointF(list->width() / 2, list->height() / 2)).toPoint();
        QTest::mousePress(window(), Qt::LeftButton, {}, at);
        for (int step = 0; step < 4 * kWheelRow * std::abs(rows) && short_(); ++step) {
            at.ry() += rows > 0 ? -2 : 2;
            QTest::mouseMove(window(), at, 10);
        }
        QTest::mouseRelease(window(), Qt::LeftButton, {}, at, 300);
    }

    Json serviceMe() { return service->expect(200, service->get("/api/me")); }

    test::ShellWindow phone;
    std::unique_ptr<standin::testing::ServiceClient> service;
};

// The driver sets a temporary point, applies as a professional and renames themselves, each
// through the profile's own controls and the point picker.
TEST_F(ProfileThroughTheWindow, DriverSetsATemporaryPointAppliesAsAProAndRenames) {
    // The picker opens on the phone's position when the screen knows no point of its own.
    phone.platform().positions = {ui::screens::DEFAULT_CENTER};
    ASSERT_TRUE(phone.open());
    ASSERT_TRUE(phone.signIn(QStringLiteral("driver")));
    ASSERT_TRUE(phone.reached(app::route::MAP));
    ASSERT_TRUE(press("tab-profile"));
    ASSERT_TRUE(phone.reached(app::route::PROFILE));
    // What the map and the picker say of themselves is for their own tests.
    test::windowWarnings().clear();
    service = std::make_unique<standin::testing::ServiceClient>(phone.standin.baseUrl());
    service->signIn("driver", phone.standin.secret());

    // The wheels are turned, the picker covers the profile and the profile is built again on
    // return: the point must go out with the turned duration, not the three hours the wheels start at.
    QQuickItem* tabs = item("presenceTabsSegments");
    ASSERT_NE(tabs, nullptr);
    test::click(window(), test::findItem(tabs, QStringLiteral("segment2")));
    ASSERT_TRUE(shown("hoursWheelList"));
    turnWheel("hoursWheel", -2);   // 3 h to 1 h
    turnWheel("minutesWheel", 5);  // 0 min to 25 min
    ASSERT_TRUE(says("durationTotal", QStringLiteral("01:25:00")));
    const QDateTime before = QDateTime::currentDateTimeUtc();
    pickThrough("herePick");
    ASSERT_TRUE(shown("countdown"));
    const Json presence = serviceMe().at("presence");
    EXPECT_EQ(presence.at("mode"), "here");
    EXPECT_NEAR(presence.at("lat").get<double>(), ui::screens::DEFAULT_CENTER.lat, 1e-3);
    EXPECT_NEAR(presence.at("lon").get<double>(), ui::screens::DEFAULT_CENTER.lon, 1e-3);
    const QDateTime expires =
        QDateTime::fromString(QString::fromStdString(presence.at("expiresAt").get<std::string>()), Qt::ISODate);
    ASSERT_TRUE(expires.isValid());
    const qint64 lasts = before.secsTo(expires);
    EXPECT_GE(lasts, 5100 - 1);
    EXPECT_LE(lasts, 5100 + 60) << "the stand-in holds the point for what the wheels showed, 1 h 25 min";

    // The form keeps what was typed across the trip to the picker for its base point; the staff's
    // decision then reaches the open profile through the events stream.
    const QString proName = QStringLiteral("Sever 24");
    ASSERT_TRUE(press("proApply"));
    ASSERT_TRUE(type("proNameInput", proName));
    ASSERT_TRUE(press("proKind0"));
    EXPECT_TRUE(says("proPhoneInput", QStringLiteral("+79990000001")));
    pickThrough("proPoint");
    ASSERT_TRUE(says("proNameInput", proName));
    ASSERT_TRUE(says("proPoint", Strings::get(QStringLiteral("pro.pointSet"))));
    ASSERT_TRUE(press("proSend"));
    ASSERT_TRUE(shown("proPending"));
    EXPECT_EQ(serviceMe().at("proApplicationStatus"), "pending");
    service->expect(
        200, service->send("POST", "/standin/pro-decision",
                           Json{{"login", "driver"}, {"secret", phone.standin.secret()}, {"status", "connected"}}));
    ASSERT_TRUE(says("proConnected", Strings::format(QStringLiteral("pro.connected"), proName)));
    EXPECT_FALSE(item("proPending")->isVisible());
    phone.screenshot(QStringLiteral("profile-window"));

    // A new name goes out when the user taps a place no control takes.
    ASSERT_TRUE(type("profileNameInput", QStringLiteral(" 2")));
    ASSERT_TRUE(shown("saveProfile"));
    ASSERT_TRUE(press("stats"));
    ASSERT_TRUE(shown("saved"));
    EXPECT_FALSE(item("saveProfile")->isVisible());
    EXPECT_EQ(serviceMe().at("displayName"), "Алексей 2");

    // The first press after an edit counts: the save the field starts as it loses focus runs
    // beside the sign-out instead of greying the button under the pointer.
    ASSERT_TRUE(type("profileNameInput", QStringLiteral("3")));
    ASSERT_TRUE(press("logout"));
    ASSERT_TRUE(phone.reached(app::route::LOGIN));
    EXPECT_TRUE(test::windowWarnings().isEmpty()) << test::windowWarnings().join(u'\n').toStdString();
}

// An edit of the name or the phone is not lost by leaving the page without leaving the field first:
// by Escape or Alt+Left to the map, or by another tab. It is saved, and the page shows it on return.
TEST_F(ProfileThroughTheWindow, AnEditLeftWithThePageIsSavedAndShownOnReturn) {
    ASSERT_TRUE(phone.open());
    ASSERT_TRUE(phone.signIn(QStringLiteral("driver")));
    ASSERT_TRUE(phone.reached(app::route::MAP));
    service = std::make_unique<standin::testing::ServiceClient>(phone.standin.baseUrl());
    service->signIn("driver", phone.standin.secret());
    const Json me = serviceMe();
    std::map<std::string, std::string> held{{"displayName", me.at("displayName").get<std::string>()},
                                            {"phone", me.at("phone").get<std::string>()}};

    const struct {
        const char* how;
        const char* input;
        const char* key;
        const char* typed;
    } edits[] = {
        {"Escape", "profileNameInput", "displayName", " 2"},   {"another tab", "profileNameInput", "displayName", " 3"},
        {"another tab", "profilePhoneInput", "phone", "5"},    {"Alt+Left", "profilePhoneInput", "phone", "7"},
        {"Alt+Left", "profileNameInput", "displayName", " 4"},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(std::string(edit.input) + " left by " + edit.how);
        if (!phone.visible(QStringLiteral("profileNameInput"))) {
            ASSERT_TRUE(press("tab-profile"));
        }
        ASSERT_TRUE(phone.reached(app::route::PROFILE));
        ASSERT_TRUE(type(edit.input, QString::fromUtf8(edit.typed)));
        held[edit.key] += edit.typed;
        if (std::string(edit.how) == "Escape")
            QTest::keyClick(window(), Qt::Key_Escape);
        else if (std::string(edit.how) == "Alt+Left")
            QTest::keyClick(window(), Qt::Key_Left, Qt::AltModifier);
        else
            ASSERT_TRUE(press("tab-vehicles"));
        ASSERT_TRUE(phone.reached(std::string(edit.how) == "another tab" ? app::route::VEHICLES : app::route::MAP));
        EXPECT_TRUE(test::runUntil([&] { return serviceMe().at(edit.key) == held[edit.key]; }));
        ASSERT_TRUE(press("tab-profile"));
        EXPECT_TRUE(says(edit.input, QString::fromStdString(held[edit.key])));
    }
}

// The professional application typed half-way, and the presence's tab and wheels set but not applied,
// are still there after the user left the page, by Escape, Alt+Left or another tab, and came back by
// the profile's tab.
TEST_F(ProfileThroughTheWindow, AHalfTypedProApplicationAndTurnedWheelsAreThereAgainAfterLeaving) {
    ASSERT_TRUE(phone.open());
    ASSERT_TRUE(phone.signIn(QStringLiteral("driver")));
    ASSERT_TRUE(phone.reached(app::route::MAP));
    ASSERT_TRUE(press("tab-profile"));
    ASSERT_TRUE(press("proApply"));
    ASSERT_TRUE(type("proNameInput", QStringLiteral("Эвакуатор")));
    ASSERT_TRUE(press("proKind0"));
    QQuickItem* tabs = item("presenceTabsSegments");
    ASSERT_NE(tabs, nullptr);
    test::click(window(), test::findItem(tabs, QStringLiteral("segment2")));
    ASSERT_TRUE(shown("hoursWheelList"));
    turnWheel("hoursWheel", -2);  // 3 h to 1 h
    ASSERT_TRUE(says("durationTotal", QStringLiteral("01:00:00")));

    QString name = QStringLiteral("Эвакуатор");
    for (const char* how : {"Escape", "another tab", "Alt+Left"}) {
        SCOPED_TRACE(how);
        name += u'+';
        ASSERT_TRUE(type("proNameInput", QStringLiteral("+")));
        if (std::string(how) == "Escape")
            QTest::keyClick(window(), Qt::Key_Escape);
        else if (std::string(how) == "Alt+Left")
            QTest::keyClick(window(), Qt::Key_Left, Qt::AltModifier);
        else
            ASSERT_TRUE(press("tab-vehicles"));
        ASSERT_TRUE(phone.reached(std::string(how) == "another tab" ? app::route::VEHICLES : app::route::MAP));
        ASSERT_TRUE(press("tab-profile"));
        ASSERT_TRUE(phone.reached(app::route::PROFILE));
        EXPECT_TRUE(says("proNameInput", name));
        EXPECT_TRUE(says("proPhoneInput", QStringLiteral("+79990000001")));
        EXPECT_TRUE(says("durationTotal", QStringLiteral("01:00:00")));
    }
    phone.screenshot(QStringLiteral("profile-pro-kept"));
}

// The profile comes back from the checklists and from the picker scrolled as the user left it, its
// history loaded anew included: what was under the pointer is there again, so the next press lands
// on what the user aimed at.
TEST_F(ProfileThroughTheWindow, ComesBackScrolledAsTheUserLeftIt) {
    // A request of the driver's: the history, above the checklists, grows as it loads.
    service = std::make_unique<standin::testing::ServiceClient>(phone.standin.baseUrl());
    service->signIn("driver", phone.standin.secret());
    test::publishRequest(*service, ui::screens::DEFAULT_CENTER.lat, ui::screens::DEFAULT_CENTER.lon);
    ASSERT_TRUE(phone.openSignedIn(QStringLiteral("driver")));
    ASSERT_TRUE(press("tab-profile"));
    ASSERT_TRUE(phone.reached(app::route::PROFILE));
    QQuickItem* tabs = item("presenceTabsSegments");
    ASSERT_NE(tabs, nullptr);
    test::click(window(), test::findItem(tabs, QStringLiteral("segment2")));

    const struct {
        const char* button;
        const QString& route;
    } trips[] = {{"checklists", app::route::CHECKLISTS}, {"herePick", app::route::PICK}};
    for (const auto& trip : trips) {
        SCOPED_TRACE(trip.button);
        ASSERT_TRUE(shown(trip.button));
        test::scrollIntoView(item(trip.button));
        ASSERT_TRUE(test::nextFrame(window()));
        const QPointF kept = item(trip.button)->mapToScene(QPointF(0, 0));
        ASSERT_GT(kept.y(), 0);
        test::click(window(), item(trip.button));
        ASSERT_TRUE(phone.reached(trip.route));
        ASSERT_TRUE(press("shellBack"));
        ASSERT_TRUE(phone.reached(app::route::PROFILE));
        const auto atItsPlace = [&] {
            QQuickItem* button = item(trip.button);
            return button && button->isVisible() && button->mapToScene(QPointF(0, 0)) == kept;
        };
        EXPECT_TRUE(test::runUntil(atItsPlace)) << "the page is scrolled as it was left";
        ASSERT_TRUE(test::nextFrame(window()));
        EXPECT_TRUE(atItsPlace()) << "and stays so";
    }
}

// The profile tab keeps its form for the user who typed it, not for whoever signs in next: a session
// the service ended while the user was on another tab takes the unsent pro application along.
TEST_F(ProfileThroughTheWindow, TheNextUserFindsNoneOfTheUnsentApplicationTheLastOneLeft) {
    ASSERT_TRUE(phone.open());
    ASSERT_TRUE(phone.signIn(QStringLiteral("driver")));
    ASSERT_TRUE(phone.reached(app::route::MAP));
    ASSERT_TRUE(press("tab-profile"));
    ASSERT_TRUE(press("proApply"));
    ASSERT_TRUE(type("proNameInput", QStringLiteral("Эвакуатор Алексея")));
    ASSERT_TRUE(press("tab-vehicles"));
    ASSERT_TRUE(phone.reached(app::route::VEHICLES));

    QCoro::waitFor(phone.api().logout());
    const bool pressed = press("tab-inbox");
    ASSERT_TRUE(phone.reached(app::route::LOGIN)) << (pressed ? "pressed the inbox" : "the inbox tab went");
    ASSERT_TRUE(phone.signIn(QStringLiteral("helper1")));
    ASSERT_TRUE(phone.reached(app::route::MAP));
    ASSERT_TRUE(press("tab-profile"));
    ASSERT_TRUE(shown("proApply"));
    EXPECT_FALSE(phone.visible(QStringLiteral("proNameInput")));
}

// A desktop window has no system back button: every screen that is not a tab's shows a back arrow,
// and Escape, Alt+Left, the Back key and the mouse's back button each go back as the phone's back does.
// The checklists, opened from the profile, keep the profile's tab selected: the bar says where back leads.
TEST_F(ProfileThroughTheWindow, TheChecklistsKeepTheProfilesTabSelected) {
    ASSERT_TRUE(phone.openSignedIn(QStringLiteral("driver")));
    ASSERT_TRUE(press("tab-profile"));
    ASSERT_TRUE(press("checklists"));
    ASSERT_TRUE(phone.reached(app::route::CHECKLISTS));
    ASSERT_TRUE(shown("tab-profile"));
    EXPECT_TRUE(phone.item(QStringLiteral("tab-profile"))->property("selected").toBool());
    EXPECT_FALSE(phone.item(QStringLiteral("tab-map"))->property("selected").toBool());
}

TEST_F(ProfileThroughTheWindow, EveryScreenBelowATabGoesBackEveryDesktopWay) {
    ASSERT_TRUE(phone.open());
    ASSERT_TRUE(phone.signIn(QStringLiteral("driver")));
    ASSERT_TRUE(phone.reached(app::route::MAP));
    ASSERT_TRUE(press("tab-profile"));
    ASSERT_TRUE(phone.reached(app::route::PROFILE));
    EXPECT_FALSE(phone.visible(QStringLiteral("shellBack"))) << "a tab's first screen has nowhere to go back to";

    const auto goBack = [&](const std::string& how) {
        QQuickWindow* shell = window();
        const QPoint middle(shell->width() / 2, shell->height() / 2);
        if (how == "arrow")
            return press("shellBack");
        if (how == "Escape")
            QTest::keyClick(shell, Qt::Key_Escape);
        else if (how == "Alt+Left")
            QTest::keyClick(shell, Qt::Key_Left, Qt::AltModifier);
        else if (how == "Back key")
            QTest::keyClick(shell, Qt::Key_Back);
        else
            QTest::mouseClick(shell, Qt::BackButton, {}, middle);
        return true;
    };
    const struct {
        const char* route;
        const char* pattern;
        const char* how;
    } cases[] = {
        {"request/1", "request/{id}", "arrow"},
        {"helper/1", "helper/{id}?share={share}", "arrow"},
        {"chat", "chat", "arrow"},
        {"pick/request", "pick/{purpose}?lat={lat}&lon={lon}", "arrow"},
        {"pros", "pros", "arrow"},
        {"checklists", "checklists", "arrow"},
        {"checklists", "checklists", "Escape"},
        {"checklists", "checklists", "Alt+Left"},
        {"checklists", "checklists", "Back key"},
        {"checklists", "checklists", "mouse back"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.route) + " by " + c.how);
        ASSERT_TRUE(phone.nav().navigate(QString::fromLatin1(c.route)));
        ASSERT_TRUE(phone.reached(QString::fromLatin1(c.pattern)));
        ASSERT_TRUE(shown("shellBack"));
        if (std::string(c.route) == "request/1")
            phone.screenshot(QStringLiteral("back-arrow"));
        ASSERT_TRUE(goBack(c.how));
        ASSERT_TRUE(phone.reached(app::route::PROFILE));
    }
}

}  // namespace
