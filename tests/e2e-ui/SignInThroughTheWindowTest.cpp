#include <gtest/gtest.h>

#include "ShellWindow.h"
#include "data/Repo.h"
#include "support/EventLoop.h"

using namespace velmora;

namespace {

TEST(SignInThroughTheWindow, NewcomerSignsInWithTheTestCardAndLandsOnOnboarding) {
    test::ShellWindow phone;
    ASSERT_TRUE(phone.open());

    ASSERT_TRUE(phone.shown(QStringLiteral("testCard")));
    phone.screenshot(QStringLiteral("login"));
    ASSERT_TRUE(phone.signIn(QStringLiteral("newcomer")));

    ASSERT_TRUE(phone.reached(app::route::ONBOARDING));
    EXPECT_EQ(phone.nav().depth(), 1);
    EXPECT_EQ(phone.repo().me()->displayName, u"Новичок");
    ASSERT_TRUE(test::runUntil([&] { return phone.repo().knowledge().has_value(); }, 15000));
    phone.screenshot(QStringLiteral("onboarding"));
    EXPECT_TRUE(test::windowWarnings().isEmpty()) << test::windowWarnings().join(u'\n').toStdString();
}

}  // namespace
