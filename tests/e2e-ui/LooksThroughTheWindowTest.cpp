#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QQuickItem>

#include "Beforehand.h"
#include "ShellWindow.h"
#include "api/VelmoraApi.h"
#include "app/Routes.h"
#include "e2e/Phone.h"
#include "support/DrawnText.h"
#include "support/EventLoop.h"
#include "support/PrivateBus.h"
#include "support/QuickWindow.h"
#include "support/RunTask.h"
#include "support/SettingsPortal.h"
#include "ui/theme/ColorScheme.h"
#include "ui/theme/Contrast.h"

// The client's window as the desktop's scheme changes under it, read from the window's pixels: every
// text, the chips' included, is drawn for the scheme shown now, not for the one it was made in.

using namespace velmora;

namespace {

class SchemeThroughTheWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.running());
        ASSERT_TRUE(portal.ready());
        ASSERT_TRUE(portal.preferDark(false));
        // The client's session bus is the test's, where only the portal answers.
        qputenv("DBUS_SESSION_BUS_ADDRESS", bus.address().toUtf8());
        qunsetenv("VELMORA_COLOR_SCHEME");
    }

    // The desktop switches; the window shows the scheme.
    bool switchTo(bool dark) {
        const QColor ground = ui::theme::schemeFor(dark).background;
        return portal.preferDark(dark) && test::runUntil([&] { return phone->window()->color() == ground; });
    }

    // Every chip of this name in view reads on its tint, as drawn now.
    void chipsRead(const QString& name, const char* scheme) {
        QQuickItem* chip = phone->item(name);
        ASSERT_TRUE(chip);
        test::scrollIntoView(chip);
        ASSERT_TRUE(test::nextFrame(phone->window()));
        ASSERT_TRUE(test::nextFrame(phone->window()));
        const QImage picture = phone->window()->grabWindow();
        const double contrast = test::drawnContrast(picture, chip->mapRectToScene(chip->boundingRect()));
        EXPECT_GE(contrast, ui::theme::kTextContrast)
            << chip->property("text").toString().toStdString() << " in the " << scheme << " scheme";
        phone->screenshot(QStringLiteral("scheme-switch-%1-%2").arg(name, QLatin1String(scheme)));
    }

    test::PrivateBus bus;
    test::SettingsPortal portal{bus};
    std::unique_ptr<test::ShellWindow> phone;
};

// The profile's history shows the driver's closed request; the desktop goes dark and light again.
TEST_F(SchemeThroughTheWindow, ChipsFollowTheDesktopsSchemeBothWays) {
    phone = std::make_unique<test::ShellWindow>();
    test::signedInEarlier(*phone, QStringLiteral("driver"));
    const qint64 id =
        test::publishedRequest(phone->api(), test::kBreakdown, test::runTask(phone->api().me()).vehicle->id,
                               QStringLiteral("Сел аккумулятор, машина не заводится"));
    test::runTask(phone->api().cancel(id, QStringLiteral("solved")));
    ASSERT_TRUE(phone->open());
    ASSERT_TRUE(phone->reached(app::route::MAP));
    ASSERT_TRUE(phone->press(QStringLiteral("tab-profile")));
    ASSERT_TRUE(phone->shown(QStringLiteral("stateChip")));
    ASSERT_NO_FATAL_FAILURE(chipsRead(QStringLiteral("stateChip"), "light"));

    ASSERT_TRUE(switchTo(true));
    ASSERT_NO_FATAL_FAILURE(chipsRead(QStringLiteral("stateChip"), "dark"));
    ASSERT_TRUE(switchTo(false));
    ASSERT_NO_FATAL_FAILURE(chipsRead(QStringLiteral("stateChip"), "light-again"));
}

// What the window sets in the type its screens give: the meet code read out at the roadside, the
// state as plain text and the avatar's letter.
class TypeThroughTheWindow : public ::testing::Test {
protected:
    QFont fontOf(const QString& name) const {
        const QQuickItem* text = phone.item(name);
        return text ? text->property("font").value<QFont>() : QFont();
    }

    test::ShellWindow phone;
    test::Phone helper{phone.baseUrl()};
};

struct Type {
    int pixelSize;
    QFont::Weight weight;
    qreal letterSpacing = 0;
};

void set(const QFont& font, const Type& type, const char* what) {
    EXPECT_EQ(font.pixelSize(), type.pixelSize) << what;
    EXPECT_EQ(font.weight(), type.weight) << what;
    // Held in steps of 1/64 of a pixel.
    EXPECT_NEAR(font.letterSpacing(), type.letterSpacing, 0.02) << what;
}

TEST_F(TypeThroughTheWindow, TheCodeTheStateAndTheInitial) {
    test::signedInEarlier(phone, QStringLiteral("driver"));
    helper.signIn(QStringLiteral("helper1"), phone.secret());
    const qint64 id = test::publishedRequest(phone.api(), test::kBreakdown, test::runTask(phone.api().me()).vehicle->id,
                                             QStringLiteral("Сел аккумулятор, машина не заводится"));
    test::chosen(helper.api(), phone.api(), id);
    ASSERT_TRUE(phone.open());
    ASSERT_TRUE(phone.reached(app::route::MAP));
    phone.nav().openRequest(id);
    ASSERT_TRUE(phone.shown(QStringLiteral("myMeetCode")));
    set(fontOf(QStringLiteral("myMeetCode")), {36, QFont::Bold, 8}, "the meet code");

    // The state is a word in its colour on the page, with no pill of its own under it.
    QQuickItem* state = phone.item(QStringLiteral("myState"));
    ASSERT_TRUE(phone.settled(QStringLiteral("myState")));
    set(fontOf(QStringLiteral("myState")), {14, QFont::DemiBold, 0.1}, "the state");
    ASSERT_TRUE(test::nextFrame(phone.window()));
    const QImage picture = phone.window()->grabWindow();
    const QRectF stateAt = state->mapRectToScene(state->boundingRect());
    EXPECT_EQ(test::groundIn(picture, stateAt), test::groundIn(picture, stateAt.translated(0, -stateAt.height())))
        << "the state is drawn on a ground of its own";
    phone.screenshot(QStringLiteral("type-request"));

    ASSERT_TRUE(phone.press(QStringLiteral("shellBack")));
    ASSERT_TRUE(phone.reached(app::route::MAP));
    ASSERT_TRUE(phone.press(QStringLiteral("tab-profile")));
    ASSERT_TRUE(phone.shown(QStringLiteral("avatarInitial")));
    EXPECT_EQ(fontOf(QStringLiteral("avatarInitial")).weight(), QFont::Bold) << "the avatar's initial";

    phone.screenshot(QStringLiteral("type-profile"));
}

}  // namespace
