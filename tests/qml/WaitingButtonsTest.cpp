#include <gtest/gtest.h>

#include <QQuickItem>

#include <functional>

#include "qml/CallWaits.h"
#include "qml/ScreenFixture.h"
#include "support/EventLoop.h"
#include "support/QuickWindow.h"

// The buttons whose call goes out only once something is typed, which the press sweep of
// ScreenShots.cpp (pressing what a fixture shows as it is) never sends: each is checked as the
// sweep checks every other, against a service that holds the write until it has been looked at.

namespace {

using velmora::test::ShownScreen;

struct TypedCase {
    const char* fixture;
    QList<std::pair<const char*, QString>> typed;  // field, text
    const char* button;
};

TEST(WaitingButtons, ThoseSendingWhatWasTypedShowThatTheyWait) {
    const TypedCase cases[] = {
        {"helper/HelperChosen", {{"talkInputInput", QStringLiteral("Еду")}}, "talkSend"},
        {"account/LoginScreen",
         {{"testLoginInput", QStringLiteral("driver")}, {"testSecretInput", QStringLiteral("secret")}},
         "testSubmit"},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " " + c.button);
        ShownScreen shown(QString::fromLatin1(c.fixture));
        ASSERT_TRUE(shown.show());
        for (const auto& [field, text] : c.typed) {
            ASSERT_TRUE(shown.reveal(field)) << field;
            velmora::test::typeText(shown.window(), shown.item(field), text);
        }
        ASSERT_TRUE(shown.reveal(c.button));
        velmora::test::CallWaits waits([&]() -> velmora::test::ScreenHarness& { return shown.harness; },
                                       QString::fromLatin1(c.fixture));
        QQuickItem* button = shown.item(c.button);
        waits.pressing(shown.window());
        ASSERT_TRUE(shown.click(c.button));
        const QStringList faults = waits.pressed(shown.window(), button, QString::fromLatin1(c.button));
        EXPECT_EQ(faults.join(u'\n').toStdString(), "");
        EXPECT_GT(shown.writes(), 0) << "what was typed went out";
    }
}

}  // namespace
