#include <gtest/gtest.h>

#include "qml/ScreenFixture.h"
#include "support/EventLoop.h"

#include <QFile>
#include <QQuickItem>

// What a screen shows while what it needs has not come: never a blank screen, never a spinner under a
// failure, always a way on.

namespace {

using velmora::test::Answer;
using velmora::test::runUntil;
using velmora::test::ShownScreen;

// The base failed after the sign-in: the failure and its retry show (on a screen of its own, under the
// back arrow), the retry asks again, and the screen fills once the base is there.
TEST(LoadStates, AScreenThatNeedsTheReferenceBaseOffersARetryWhenItFailed) {
    const struct {
        const char* fixture;
        bool backArrow;
        const char* content;  // an item that shows once the base is there
    } cases[] = {
        {"requester/CreateScreenNoKnowledge", true, "changePoint"},
        {"vehicles/VehiclesScreenNoKnowledge", false, "addVehicle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        ShownScreen shown(QString::fromLatin1(c.fixture));
        ASSERT_TRUE(shown.show()) << shown.error().toStdString();
        ASSERT_TRUE(runUntil([&] { return shown.visible("loadFailed"); }));
        EXPECT_EQ(shown.visible("back"), c.backArrow);
        EXPECT_FALSE(shown.visible(c.content));

        QFile base(QStringLiteral(VELMORA_KNOWLEDGE_FILE));
        ASSERT_TRUE(base.open(QIODevice::ReadOnly));
        shown.harness.service.route("GET", "/api/knowledge", Answer::json(200, base.readAll()).delayed(300));
        ASSERT_TRUE(shown.click("retry"));
        EXPECT_TRUE(shown.visible("loading")) << "the retry shows that it runs";
        EXPECT_FALSE(shown.visible("loadFailed"));
        ASSERT_TRUE(runUntil([&] { return shown.visible(c.content); }));
        EXPECT_FALSE(shown.visible("loading"));
    }
}

// A load after a failure keeps the failure in view and shows that it runs on the retry button, not
// with the list's spinner under the error.
TEST(LoadStates, TheProsListNeverShowsItsSpinnerUnderItsError) {
    ShownScreen shown(QStringLiteral("account/ProsFailed"));
    ASSERT_TRUE(shown.show()) << shown.error().toStdString();
    ASSERT_TRUE(runUntil([&] { return shown.visible("retry"); }));
    EXPECT_TRUE(shown.visible("error"));
    EXPECT_FALSE(shown.visible("loading"));

    shown.harness.service.route("GET", "/api/pros", Answer::silence());
    ASSERT_TRUE(shown.click("retry"));
    ASSERT_TRUE(runUntil([&] { return shown.visible("retry") && !shown.item("retry")->isEnabled(); }))
        << "the retry waits while its load runs";
    EXPECT_TRUE(shown.visible("error"));
    EXPECT_FALSE(shown.visible("loading")) << "a spinner under the error";
}

}  // namespace
