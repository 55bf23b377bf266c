/*
 * Takes a new account from sign-in to the map by pressing and typing in the window, and reads the
 * repo between steps to see what the entries left there. The steps build on one another, so a
 * failed ASSERT ends the run there.
 */
#include <gtest/gtest.h>

#include "ShellWindow.h"
#include "data/Repo.h"

using namespace velmora;

namespace {

TEST(OnboardingThroughTheWindow, NewcomerGoesThroughEveryStepAndLandsOnTheMap) {
    test::ShellWindow phone;
    ASSERT_TRUE(phone.open());
    ASSERT_TRUE(phone.signIn(QStringLiteral("newcomer")));

    ASSERT_TRUE(phone.press(QStringLiteral("consentRow")));
    ASSERT_TRUE(phone.press(QStringLiteral("consentNext")));
    ASSERT_TRUE(phone.type(QStringLiteral("vehicleMakeFieldInput"), QStringLiteral("Lada")));
    // Latin look-alikes become the Cyrillic letters of a standard plate as they are typed.
    ASSERT_TRUE(phone.type(QStringLiteral("vehiclePlateFieldInput"), QStringLiteral("A123BC77")));
    ASSERT_TRUE(phone.press(QStringLiteral("vehicleNext")));
    ASSERT_TRUE(phone.shown(QStringLiteral("equipmentNext")));
    // Must hold before the lines below dereference the optional vehicle.
    ASSERT_TRUE(phone.repo().me()->vehicle.has_value());
    // The expected letters are Cyrillic, though they look like the Latin ones typed above;
    // retyping this literal in Latin would fail the comparison.
    EXPECT_EQ(phone.repo().me()->vehicle->plate, u"А123ВС77");
    EXPECT_EQ(phone.repo().me()->vehicles.size(), 1);

    ASSERT_TRUE(phone.press(QStringLiteral("tile_tow_rope")));
    ASSERT_TRUE(phone.press(QStringLiteral("equipmentNext")));
    ASSERT_TRUE(phone.shown(QStringLiteral("readinessSkip")));
    EXPECT_EQ(phone.repo().me()->vehicle->equipment, QList<QString>{QStringLiteral("tow_rope")});
    ASSERT_TRUE(phone.press(QStringLiteral("readinessSkip")));
    ASSERT_TRUE(phone.shown(QStringLiteral("finish")));
    // The map screen that comes next is not this test's to judge.
    EXPECT_TRUE(test::windowWarnings().isEmpty()) << test::windowWarnings().join(u'\n').toStdString();
    ASSERT_TRUE(phone.press(QStringLiteral("finish")));

    ASSERT_TRUE(phone.reached(app::route::MAP));
    // A depth of one means no onboarding screen is left on the stack beneath the map.
    EXPECT_EQ(phone.nav().depth(), 1);
    EXPECT_TRUE(phone.repo().me()->consentGiven);
}

}  // namespace
