/*
 * Drives the sign-in screen from the outside: each test loads a named fixture into a ShownScreen,
 * shows it, presses items by name and reads the effect from the harness behind it. That effect is
 * a recorded service request, a URL handed to the platform or the user held by the repo. Work that
 * finishes later is awaited with runUntil, while a check made straight after a press demands an
 * immediate result.
 */
#include <gtest/gtest.h>

#include "qml/Harness.h"
#include "qml/ScreenFixture.h"
#include "support/EventLoop.h"
#include "support/QuickWindow.h"

namespace {

using velmora::test::ShownScreen;

// Each comparison adds 0 or 1, and the total runs from the start of the fixture, so a second
// sign-in is seen as 2, not as another 1.
qsizetype signInCalls(const ShownScreen& shown) {
    qsizetype calls = 0;
    for (const auto& request : shown.harness.service.requests())
        calls += request.path() == "/api/auth/test";
    return calls;
}

TEST(LoginScreen, TheTestButtonStaysLiveWhileTheSignInRuns) {
    qputenv("VELMORA_COLOR_SCHEME", "light");
    ShownScreen shown(QStringLiteral("account/LoginScreen"));
    ASSERT_TRUE(shown.window()) << shown.error().toStdString();
    ASSERT_TRUE(shown.show());
    // Routed before the first press so that this sign-in gets no reply and is still pending when
    // the second press comes.
    shown.harness.service.route("POST", "/api/auth/test", velmora::test::Answer::silence());
    ASSERT_TRUE(velmora::test::runUntil([&] { return shown.item("testCard")->isVisible(); }));

    ASSERT_TRUE(shown.click("testSubmit"));
    ASSERT_TRUE(velmora::test::runUntil([&] { return signInCalls(shown) == 1; }));
    EXPECT_TRUE(shown.item("testSubmit")->isEnabled());
    ASSERT_TRUE(shown.click("testSubmit"));
    EXPECT_TRUE(velmora::test::runUntil([&] { return signInCalls(shown) == 2; }));
}

TEST(LoginScreen, VkIdIsOfferedOnlyByABuildThatCanSignInWithIt) {
    for (const auto& [fixture, offered] :
         {std::pair{"account/LoginScreen", true}, {"account/LoginScreenWithoutVk", false}}) {
        ShownScreen shown(QString::fromLatin1(fixture));
        ASSERT_TRUE(shown.window()) << shown.error().toStdString();
        ASSERT_TRUE(shown.show());
        // Waiting for a button both fixtures show proves the screen is up; otherwise a missing
        // "vk" could just mean it was read too early.
        ASSERT_TRUE(velmora::test::runUntil([&] { return shown.visible("telegram"); })) << fixture;
        EXPECT_EQ(shown.visible("vk"), offered) << fixture;
    }
}

TEST(LoginScreen, TelegramOpensTheServicesSignInPage) {
    ShownScreen shown(QStringLiteral("account/LoginScreen"));
    ASSERT_TRUE(shown.show());
    ASSERT_TRUE(shown.click("telegram"));
    // Asserted, not expected, because the next line indexes the first entry.
    ASSERT_EQ(shown.harness.platform.openedUrls.size(), 1);
    EXPECT_TRUE(shown.harness.platform.openedUrls[0].startsWith(shown.harness.service.baseUrl() +
                                                                QStringLiteral("/auth/telegram/widget?client=")));
}

// The question comes up under the user's pointer: its Ок takes no press in the moment after it
// appears, then signs into the account it names.
TEST(LoginScreen, TheAccountQuestionsOkTakesNoPressInTheMomentItAppears) {
    ShownScreen shown(QStringLiteral("account/LoginScreenAccountQuestion"));
    ASSERT_TRUE(shown.window()) << shown.error().toStdString();
    ASSERT_TRUE(shown.show());
    ASSERT_TRUE(velmora::test::runUntil([&] { return shown.visible("confirmOk"); }));
    EXPECT_FALSE(shown.item("confirmOk")->isEnabled());
    // The result is ignored because this press is meant to do nothing; running the queue next
    // gives a wrongly accepted press time to show.
    shown.click("confirmOk");
    velmora::test::runQueued();
    EXPECT_TRUE(shown.visible("confirmOk"));
    EXPECT_EQ(shown.harness.repo.me(), std::nullopt);

    ASSERT_TRUE(velmora::test::runUntil([&] { return shown.item("confirmOk")->isEnabled(); }));
    ASSERT_TRUE(shown.click("confirmOk"));
    ASSERT_TRUE(velmora::test::runUntil([&] { return shown.harness.repo.me().has_value(); }));
    EXPECT_EQ(shown.harness.repo.me()->id, 9);
}

}  // namespace
