/*
 * Covers the onboarding steps, the list of professionals and the checklists, one fixture per test.
 * A press is followed to where it ends: a service request, a question recorded by the driver, a
 * number passed to the platform, or a change in the item itself. Service answers are routed before
 * the press that needs them.
 */
#include <gtest/gtest.h>

#include <QQuickItem>

#include "qml/ScreenFixture.h"
#include "support/EventLoop.h"

namespace {

using velmora::test::ShownScreen;

// Method and path must both match, so another method on the same path is not counted.
qsizetype calls(const ShownScreen& shown, const char* method, const char* path) {
    qsizetype found = 0;
    for (const auto& request : shown.harness.service.requests())
        found += request.method == method && request.path() == path;
    return found;
}

TEST(OnboardingScreen, TheConsentRowEnablesNextWhichSendsTheConsent) {
    ShownScreen shown(QStringLiteral("account/OnboardingConsent"));
    ASSERT_TRUE(shown.window()) << shown.error().toStdString();
    ASSERT_TRUE(shown.show());
    EXPECT_FALSE(shown.item("consentNext")->isEnabled());
    ASSERT_TRUE(shown.click("consentRow"));
    EXPECT_TRUE(shown.item("consentNext")->isEnabled());
    ASSERT_TRUE(shown.click("consentRow"));
    EXPECT_FALSE(shown.item("consentNext")->isEnabled());

    shown.harness.service.route(
        "PATCH", "/api/me",
        velmora::test::Answer::json(200, R"({"id":5,"displayName":"Новичок","consentGiven":true})"));
    // The two presses above left the consent off again, so a third is needed before Next can be
    // pressed.
    ASSERT_TRUE(shown.click("consentRow"));
    ASSERT_TRUE(shown.click("consentNext"));
    ASSERT_TRUE(velmora::test::runUntil([&] { return shown.item("vehicleNext")->isVisible(); }));
    EXPECT_EQ(calls(shown, "PATCH", "/api/me"), 1);
    EXPECT_FALSE(shown.item("progress") == nullptr);
    EXPECT_TRUE(shown.item("progress")->isVisible());
}

TEST(OnboardingScreen, HomeStepOpensThePickerForTheHomePoint) {
    ShownScreen shown(QStringLiteral("account/OnboardingHome"));
    ASSERT_TRUE(shown.show());
    ASSERT_TRUE(shown.click("setHome"));
    // Comparing the whole list also fails on a second question, not only on a wrong one.
    EXPECT_EQ(shown.driver.recorded().asked(), QStringList{QStringLiteral("pick home")});
}

TEST(ProsScreen, TheCallButtonDialsTheProfessional) {
    ShownScreen shown(QStringLiteral("account/Pros"));
    ASSERT_TRUE(shown.show());
    // The button may not exist yet when the screen is first shown, so its creation is awaited
    // before the press.
    ASSERT_TRUE(velmora::test::runUntil([&] { return shown.item("call11") != nullptr; }));
    ASSERT_TRUE(shown.click("call11"));
    EXPECT_EQ(shown.harness.platform.dialled, QStringList{QStringLiteral("+74950000101")});
}

TEST(ChecklistsScreen, ATapFoldsAnOpenCard) {
    ShownScreen shown(QStringLiteral("account/Checklists"));
    ASSERT_TRUE(shown.show());
    QQuickItem* card = shown.item("checklist_jump_start");
    ASSERT_NE(card, nullptr);
    // Taken before the tap as the baseline; any smaller height passes, so the test need not know
    // the folded size or wait for the fold to finish.
    const qreal open = card->height();
    ASSERT_TRUE(shown.click("checklist_jump_start"));
    ASSERT_TRUE(velmora::test::runUntil([&] { return card->height() < open; }));
}

}  // namespace
