#include <gtest/gtest.h>

#include <QQuickItem>

#include <functional>

#include "qml/Harness.h"
#include "qml/ScreenFixture.h"
#include "support/EventLoop.h"
#include "support/QuickWindow.h"

// A button whose action waits for a slow service must say so: greyed out alone it looks like a
// button that refuses, or one whose press went nowhere.

namespace {

using velmora::test::ShownScreen;

struct WaitingCase {
    const char* fixture;
    const char* button;
    QByteArray method;
    QByteArray path;
    std::function<void(const ShownScreen&)> before;  // what the user does first, if anything
    const char* confirm = nullptr;                   // the question's answer that sends the call
    bool holds = true;                               // takes no second press meanwhile
};

bool sentTo(const ShownScreen& shown, const QByteArray& method, const QByteArray& path) {
    for (const auto& request : shown.harness.service.requests()) {
        if (request.method == method && request.path() == path)
            return true;
    }
    return false;
}

// Whether the button shows its spinner.
bool showsWaiting(QQuickItem* button) {
    const QQuickItem* waiting = velmora::test::findItem(button, QStringLiteral("waiting"));
    return waiting && waiting->isVisible();
}

void typeIn(const ShownScreen& shown, const char* field, const QString& text) {
    ASSERT_TRUE(velmora::test::runUntil([&] { return shown.visible(field); })) << field;
    velmora::test::scrollIntoView(shown.item(field));
    velmora::test::typeText(shown.window(), shown.item(field), text);
}

TEST(WaitingButtons, ShowThatTheyWaitWhileTheirCallIsOnItsWay) {
    const WaitingCase cases[] = {
        {"helper/HelperRespond", "respond", "POST", "/api/requests/42/responses", {}},
        {"helper/HelperReview", "reviewSend", "POST", "/api/requests/42/reviews", {}},
        {"requester/MyRequestScreenDone", "reviewSend", "POST", "/api/requests/7/reviews", {}},
        {"requester/CreateScreenDraft", "publish", "POST", "/api/requests/5/publish", {}},
        {"account/ProfileScreenProForm", "proSend", "POST", "/api/me/pro", {}},
        {"helper/HelperChosen", "talkSend", "POST", "/api/requests/42/messages",
         [](const ShownScreen& shown) { typeIn(shown, "talkInputInput", QStringLiteral("Еду")); }},
        {"account/LoginScreen", "testSubmit", "POST", "/api/auth/test",
         [](const ShownScreen& shown) {
             typeIn(shown, "testLoginInput", QStringLiteral("driver"));
             typeIn(shown, "testSecretInput", QStringLiteral("secret"));
         },
         nullptr, false},  // a sign-in that hangs may be pressed again, and goes out again
        {"account/ProfileScreenEnd", "deleteAccount", "DELETE", "/api/me", {}, "confirmOk"},
    };
    for (const WaitingCase& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " " + c.button);
        ShownScreen shown(QString::fromLatin1(c.fixture));
        ASSERT_TRUE(shown.show());
        shown.harness.service.route(c.method, c.path, velmora::test::Answer::silence());
        if (c.before)
            c.before(shown);
        ASSERT_TRUE(
            velmora::test::runUntil([&] { return shown.visible(c.button) && shown.item(c.button)->isEnabled(); }));
        QQuickItem* button = shown.item(c.button);
        EXPECT_FALSE(showsWaiting(button)) << "nothing to wait for yet";
        velmora::test::scrollIntoView(button);
        ASSERT_TRUE(shown.click(c.button));
        if (c.confirm) {
            ASSERT_TRUE(velmora::test::runUntil([&] { return shown.visible(c.confirm); }));
            ASSERT_TRUE(shown.click(c.confirm));
        }
        // Looked at first: the client gives the unanswered call up after its time limit.
        EXPECT_TRUE(velmora::test::runUntil([&] { return showsWaiting(button) && button->isEnabled() != c.holds; }));
        EXPECT_TRUE(velmora::test::runUntil([&] { return sentTo(shown, c.method, c.path); }));
        velmora::test::runFor(600);
        velmora::test::saveScreenshot(shown.window(), velmora::test::screenshotDir(),
                                      QStringLiteral("waiting-%1-%2-%3")
                                          .arg(QString::fromLatin1(c.fixture).replace(u'/', u'-'),
                                               QString::fromLatin1(c.button), velmora::test::schemeName()));
    }
}

}  // namespace
