#include <gtest/gtest.h>

#include "ShellWindow.h"
#include "data/Repo.h"

using namespace velmora;

namespace {

TEST(PublishThroughTheWindow, DriverGoesFromTheHazardButtonToThePublishedRequest) {
    test::ShellWindow phone;
    ASSERT_TRUE(phone.open());
    ASSERT_TRUE(phone.signIn(QStringLiteral("driver")));
    ASSERT_TRUE(phone.reached(app::route::MAP));

    ASSERT_TRUE(phone.press(QStringLiteral("hazard")));
    ASSERT_TRUE(phone.reached(app::route::CREATE));
    // What the screens before and after request creation say of themselves is for their own tests.
    test::windowWarnings().clear();

    ASSERT_TRUE(phone.type(QStringLiteral("descriptionInput"), QStringLiteral("Не заводится, сел аккумулятор")));
    ASSERT_TRUE(phone.press(QStringLiteral("analyze")));
    ASSERT_TRUE(phone.shown(QStringLiteral("publish")));
    ASSERT_TRUE(phone.repo().active().has_value());
    EXPECT_EQ(phone.repo().active()->state, model::RequestState::DRAFT);
    EXPECT_EQ(phone.repo().active()->description, u"Не заводится, сел аккумулятор");
    phone.screenshot(QStringLiteral("create-draft"));
    EXPECT_TRUE(test::windowWarnings().isEmpty()) << test::windowWarnings().join(u'\n').toStdString();

    const qint64 id = phone.repo().active()->id;
    ASSERT_TRUE(phone.press(QStringLiteral("publish")));
    ASSERT_TRUE(phone.reached(app::route::REQUEST));
    EXPECT_EQ(phone.nav().currentRoute(), QStringLiteral("request/") + QString::number(id));
    ASSERT_EQ(phone.nav().depth(), 2);
    EXPECT_EQ(phone.nav().backStack().first().match.pattern, app::route::MAP);
    ASSERT_TRUE(phone.repo().active().has_value());
    EXPECT_EQ(phone.repo().active()->state, model::RequestState::OPEN);
}

// A reward past what the service can hold is refused before it goes out, the limit said in figures
// read at a glance, and what was typed stays for the user to mend.
TEST(PublishThroughTheWindow, ATooLargeRewardIsRefusedWithItsLimitInGroups) {
    test::ShellWindow phone;
    ASSERT_TRUE(phone.openSignedIn(QStringLiteral("driver")));
    ASSERT_TRUE(phone.press(QStringLiteral("hazard")));
    ASSERT_TRUE(phone.type(QStringLiteral("descriptionInput"), QStringLiteral("Не заводится, сел аккумулятор")));
    ASSERT_TRUE(phone.press(QStringLiteral("analyze")));
    ASSERT_TRUE(phone.type(QStringLiteral("rewardInput"), QStringLiteral("99999999999")));
    ASSERT_TRUE(phone.press(QStringLiteral("publish")));
    EXPECT_TRUE(phone.says(
        QStringLiteral("error"),
        QStringLiteral(
            "Слишком большая сумма: не больше 2\u00A0147\u00A0483\u00A0647 ₽")));
    EXPECT_EQ(phone.item(QStringLiteral("rewardInput"))->property("text").toString(), u"99999999999");
    EXPECT_EQ(phone.repo().active()->state, model::RequestState::DRAFT);
    phone.screenshot(QStringLiteral("create-reward-too-large"));
}

// The description a request takes from the conversation is what the driver wrote there: the
// assistant's buttons the driver pressed on the way are no part of it.
TEST(PublishThroughTheWindow, ARequestStartedFromTheAssistantChatTakesOnlyTheLinesTheDriverWrote) {
    test::ShellWindow phone;
    ASSERT_TRUE(phone.open());
    ASSERT_TRUE(phone.signIn(QStringLiteral("driver")));
    ASSERT_TRUE(phone.reached(app::route::MAP));
    ASSERT_TRUE(phone.press(QStringLiteral("chatBubble")));
    ASSERT_TRUE(phone.reached(app::route::CHAT));
    test::windowWarnings().clear();

    const QString typed = QStringLiteral("Пробил колесо на трассе");
    ASSERT_TRUE(phone.type(QStringLiteral("chatInputInput"), typed));
    ASSERT_TRUE(phone.press(QStringLiteral("send")));
    // The assistant offers to start a request, its checklist and what to do meanwhile.
    ASSERT_TRUE(phone.shown(QStringLiteral("action2")));
    ASSERT_TRUE(phone.press(QStringLiteral("action1")));
    // Its answer, the checklist, offers only the start of a request.
    ASSERT_TRUE(test::WindowUser::waitFor(
        [&] { return phone.visible(QStringLiteral("action0")) && !phone.visible(QStringLiteral("action1")); }));
    ASSERT_TRUE(phone.press(QStringLiteral("action0")));
    ASSERT_TRUE(phone.reached(app::route::CREATE));
    EXPECT_TRUE(phone.says(QStringLiteral("descriptionInput"), typed));

    // The driver's edit of the chat's lines is there again after the trip to the point picker; the
    // lines belong to this creation alone, so a later one from the hazard button starts blank.
    ASSERT_TRUE(phone.type(QStringLiteral("descriptionInput"), QStringLiteral("Запаски нет. ")));
    const QString edited = QStringLiteral("Запаски нет. ") + typed;
    ASSERT_TRUE(phone.press(QStringLiteral("changePoint")));
    ASSERT_TRUE(phone.reached(app::route::PICK));
    ASSERT_TRUE(phone.press(QStringLiteral("pickConfirm")));
    ASSERT_TRUE(phone.reached(app::route::CREATE));
    EXPECT_TRUE(phone.says(QStringLiteral("descriptionInput"), edited));
    ASSERT_TRUE(phone.press(QStringLiteral("back")));
    ASSERT_TRUE(phone.reached(app::route::CHAT));
    ASSERT_TRUE(phone.press(QStringLiteral("shellBack")));
    ASSERT_TRUE(phone.reached(app::route::MAP));
    ASSERT_TRUE(phone.press(QStringLiteral("hazard")));
    ASSERT_TRUE(phone.reached(app::route::CREATE));
    EXPECT_TRUE(phone.says(QStringLiteral("descriptionInput"), QString()));
    EXPECT_TRUE(test::windowWarnings().isEmpty()) << test::windowWarnings().join(u'\n').toStdString();
}

}  // namespace
