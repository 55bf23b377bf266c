/*
 * Drives the requester's request screen through presses and key strokes and checks what comes out
 * in the harness's request log, in its record of numbers dialled, links opened and links shared,
 * and in the navigation the driver recorded. A test shows a fixture, routes the answer it wants
 * before the press that sends the call, then waits on a condition, as calls and dialogs take event
 * loop turns to finish. Routing Answer::silence() leaves a call unanswered, so the buttons can be
 * checked while it runs. The request log grows for as long as its ShownScreen lives, so counts and
 * bodies cover everything sent since that screen was made.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <vector>

#include "qml/ScreenFixture.h"
#include "support/EventLoop.h"
#include "support/QuickWindow.h"

// Presses on the requester's view of a request: each control reaches the call it names, with what
// the user chose, and the ones that write are not sent twice.

namespace {

using velmora::test::Answer;
using velmora::test::nextFrame;
using velmora::test::ShownScreen;

// Filters the service's whole log by method and exact path, keeping the order of arrival. A
// request without a body still adds an entry, so the list's size doubles as the number of calls,
// which sent() relies on. No match gives an empty list.
QList<QByteArray> bodiesSentTo(const ShownScreen& shown, const QByteArray& method, const QByteArray& path) {
    QList<QByteArray> bodies;
    for (const auto& request : shown.harness.service.requests()) {
        if (request.method == method && request.path() == path)
            bodies << request.body;
    }
    return bodies;
}

// A dialog takes presses once it has opened: its growing animation has ended, wherever it ends (on a
// loaded machine a hair short of full size, a scale of 0.9999999999998 that no eye sees).
bool dialogOpen(const ShownScreen& shown) {
    return velmora::test::runUntil([&] {
        // Climbs the visual parents from the confirm button to the item that draws the popup. The
        // class is matched by its name because it is private to Qt Quick Controls. That item's
        // QObject parent is the popup itself, which is where the opened property is read.
        for (QQuickItem* up = shown.item("confirmOk"); up; up = up->parentItem()) {
            if (up->inherits("QQuickPopupItem"))
                return up->isVisible() && up->parent() && up->parent()->property("opened").toBool();
        }
        // Reached when there is no confirm button yet or no popup above it: the wait goes on
        // instead of failing at the first look.
        return false;
    });
}

// The closed dialog is deleted, so a dialog opened next is the one its buttons are looked up in.
bool dialogGone(const ShownScreen& shown) {
    return velmora::test::runUntil([&] {
        // A deleteLater() takes effect only when its event is delivered. Sending those events here
        // removes a closed dialog at once, where it could otherwise linger and still be found by
        // name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !shown.item("confirmOk");
    });
}

constexpr char kMessages[] = "/api/requests/7/messages";

// Reveals the control before clicking it, since a long request can leave it outside the visible
// part of the screen. A failed reveal skips the click and gives false.
bool press(const ShownScreen& shown, const char* name) { return shown.reveal(name) && shown.click(name); }

bool sent(const ShownScreen& shown, const QByteArray& method, const QByteArray& path, qsizetype times = 1) {
    // The count must be exactly `times`, not at least that. With the default of 1, two calls
    // already in the log never match and the wait fails, so a press that sends twice is caught if
    // both have arrived. A call that arrives after the match goes unnoticed here.
    return velmora::test::runUntil([&] { return bodiesSentTo(shown, method, path).size() == times; });
}

// Puts text into the named input, scrolling it into view first. False means the input could not be
// revealed and nothing was typed. True says only that the typing was done, not that the text was
// accepted.
bool type(const ShownScreen& shown, const char* name, const QString& text) {
    if (!shown.reveal(name))
        return false;
    velmora::test::typeText(shown.window(), shown.item(name), text);
    return true;
}

TEST(MyRequestScreen, EachResponseIsChosenByItsOwnId) {
    ShownScreen shown(QStringLiteral("requester/MyRequestScreenOpen"));
    ASSERT_TRUE(shown.window()) << shown.error().toStdString();
    ASSERT_TRUE(shown.show());
    // The choice is left unanswered, so the checks at the end see the screen while the call is
    // still running.
    shown.harness.service.route("POST", "/api/requests/7/choose", Answer::silence());
    ASSERT_TRUE(press(shown, "myChoose1"));
    ASSERT_TRUE(sent(shown, "POST", "/api/requests/7/choose"));
    // The second card, index 1, must send the id its response carries, 102. Sending the card's
    // position would give 1 and fail.
    EXPECT_EQ(bodiesSentTo(shown, "POST", "/api/requests/7/choose"), QList<QByteArray>{R"({"responseId":102})"});
    EXPECT_TRUE(shown.item("myChoose0")->isEnabled()) << "the buttons stay live while a call runs";
    EXPECT_TRUE(shown.item("myCancel")->isEnabled());
}

// A thousand responses lay out a page of cards, with a button that shows the next page, instead of
// every card at once.
TEST(MyRequestScreen, ManyResponsesShowAPageAtATime) {
    ShownScreen shown(QStringLiteral("requester/MyRequestScreenManyResponses"));
    ASSERT_TRUE(shown.window()) << shown.error().toStdString();
    ASSERT_TRUE(shown.show());
    ASSERT_TRUE(velmora::test::runUntil([&] { return shown.visible("myMoreResponses"); }));
    // Cards count from 0, so a page of 20 ends at myChoose19 and myChoose20 must not exist yet.
    // The button counts what is left: 1000 - 20 = 980.
    EXPECT_TRUE(shown.item("myChoose19"));
    EXPECT_FALSE(shown.item("myChoose20"));
    EXPECT_EQ(shown.item("myMoreResponses")->property("text").toString(), QStringLiteral("Ещё 980"));
    ASSERT_TRUE(press(shown, "myMoreResponses"));
    // The second page adds to the first: cards 0 to 39 now exist, and 1000 - 40 = 960 are left.
    ASSERT_TRUE(velmora::test::runUntil([&] { return shown.item("myChoose39") != nullptr; }));
    EXPECT_FALSE(shown.item("myChoose40"));
    EXPECT_EQ(shown.item("myMoreResponses")->property("text").toString(), QStringLiteral("Ещё 960"));
}

TEST(MyRequestScreen, OpenRequestButtonsReachTheirOwnCalls) {
    struct Case {
        const char* button;
        QByteArray method;
        QByteArray path;
    };
    const Case cases[] = {
        {"myExtend", "POST", "/api/requests/7/extend"},
        {"myCallPros", "POST", "/api/requests/7/pros"},
        {"mySolvedRemotely", "POST", "/api/requests/7/solved-remotely"},
        {"myShare", "GET", "/api/requests/7/share"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each button gets a screen of its own, so the log starts empty and the write count below
        // belongs to this press alone.
        ShownScreen shown(QStringLiteral("requester/MyRequestScreenOpen"));
        ASSERT_TRUE(shown.show());
        shown.harness.service.route(c.method, c.path, Answer::silence());
        ASSERT_TRUE(press(shown, c.button));
        ASSERT_TRUE(sent(shown, c.method, c.path));
        // Checks that nothing else was written along with the expected call: one write for the
        // three POST buttons, none for myShare, which only reads.
        EXPECT_EQ(shown.writes(), c.method == "POST" ? 1 : 0);
    }
}

TEST(MyRequestScreen, SharingHandsTheLinkToTheDevice) {
    ShownScreen shown(QStringLiteral("requester/MyRequestScreenOpen"));
    ASSERT_TRUE(shown.show());
    shown.harness.service.route("GET", "/api/requests/7/share",
                                Answer::json(200, R"({"url":"https://velmora.example/r/abc","token":"abc"})"));
    ASSERT_TRUE(press(shown, "myShare"));
    ASSERT_TRUE(velmora::test::runUntil([&] { return !shown.harness.platform.shared.isEmpty(); }));
    // The link comes from the service's answer, but the title does not: the answer holds just a
    // url and a token, so the title has to come from the request on the screen.
    EXPECT_EQ(shown.harness.platform.shared.front(),
              std::pair(QStringLiteral("https://velmora.example/r/abc"), QStringLiteral("Сел аккумулятор")));
}

TEST(MyRequestScreen, CancelSendsTheChosenReasonOnlyOnceConfirmed) {
    ShownScreen shown(QStringLiteral("requester/MyRequestScreenOpen"));
    ASSERT_TRUE(shown.show());
    // The route is in place before the first question, though only the second round should use it.
    // A cancel sent too early would show up in the write count.
    shown.harness.service.route("POST", "/api/requests/7/cancel", Answer::silence());
    ASSERT_TRUE(press(shown, "myCancelReason_outside"));
    nextFrame(shown.window());
    EXPECT_TRUE(shown.item("myCancelReason_outside")->property("selected").toBool());
    EXPECT_FALSE(shown.item("myCancelReason_self")->property("selected").toBool());

    ASSERT_TRUE(press(shown, "myCancel"));
    ASSERT_TRUE(dialogOpen(shown));
    ASSERT_TRUE(shown.click("confirmDismiss"));
    ASSERT_TRUE(dialogGone(shown));
    EXPECT_EQ(shown.writes(), 0) << "going back from the question cancels nothing";

    // Asks again without picking a reason: the one picked before the first question must outlive
    // going back from it, as the body sent at the end is still "outside".
    ASSERT_TRUE(press(shown, "myCancel"));
    ASSERT_TRUE(dialogOpen(shown));
    ASSERT_TRUE(shown.click("confirmOk"));
    ASSERT_TRUE(sent(shown, "POST", "/api/requests/7/cancel"));
    EXPECT_EQ(bodiesSentTo(shown, "POST", "/api/requests/7/cancel"), QList<QByteArray>{R"({"reason":"outside"})"});
}

// The buttons that hand over to the phone or another screen: each reaches its own number, link
// or route, and none writes to the service.
TEST(MyRequestScreen, ContactAndNextStepButtonsReachTheirOwnTarget) {
    // One fixture, the buttons to press on it in order, and everything those presses should leave
    // behind. An empty list is a check too: it says that no button of this fixture reached that
    // kind of target.
    struct Case {
        QString fixture;
        std::vector<const char*> buttons;
        QStringList dialled;
        QStringList opened;
        QStringList asked;
    };
    const Case cases[] = {
        {"requester/MyRequestScreenChosen",
         {"myCall", "myTelegram", "myVk"},
         {"+79001234567"},
         {"https://t.me/petr_helper", "https://vk.com/id12345"},
         {}},
        {"requester/MyRequestScreenPros",
         {"myProCall1", "myCall112", "myChecklists"},
         {"+74954445566", "112"},
         {},
         {"open Checklists"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture.toStdString());
        ShownScreen shown(c.fixture);
        ASSERT_TRUE(shown.show());
        // All buttons are pressed on the same screen and the records compared afterwards, so the
        // expected lists must follow the order of the presses. For the second fixture, the
        // professional's number comes before 112.
        for (const char* button : c.buttons)
            ASSERT_TRUE(press(shown, button)) << button;
        EXPECT_EQ(shown.harness.platform.dialled, c.dialled);
        EXPECT_EQ(shown.harness.platform.openedUrls, c.opened);
        EXPECT_EQ(shown.driver.recorded().asked(), c.asked);
        EXPECT_EQ(shown.writes(), 0);
    }
}

// Once the driver took the choice back, the helper did respond: the list says no response waits,
// not that nobody responded.
TEST(MyRequestScreen, AfterTheChoiceWasTakenBackNoResponseWaits) {
    ShownScreen shown(QStringLiteral("requester/MyRequestScreenUnchosen"));
    ASSERT_TRUE(shown.show());
    // The text is read only after the line is visible, because item() can give null for a name not
    // on the screen.
    EXPECT_TRUE(velmora::test::runUntil([&] {
        return shown.visible("noResponses") && shown.item("noResponses")->property("text").toString() ==
                                                   QStringLiteral("Новых откликов пока нет — ждём помощников рядом");
    }));
}

// A way of reaching the helper that would reach nobody is not offered, as the helper's view does:
// a number with nothing to dial, a Telegram name too short to be one, a VK name that is none.
TEST(MyRequestScreen, OnlyContactButtonsThatReachTheHelperShow) {
    ShownScreen shown(QStringLiteral("requester/MyRequestScreenUnreachable"));
    ASSERT_TRUE(shown.show());
    // Waits for the button that withdraws the choice, which shows that the chosen helper's view
    // has been drawn. Without this wait the contact buttons would be missing simply because
    // nothing had loaded, and the test would pass for the wrong reason.
    ASSERT_TRUE(velmora::test::runUntil([&] { return shown.visible("myUnchoose"); }));
    for (const char* button : {"myCall", "myTelegram", "myVk"})
        EXPECT_FALSE(shown.visible(button)) << button;
}

TEST(MyRequestScreen, WithdrawingTheChoiceAsksFirst) {
    ShownScreen shown(QStringLiteral("requester/MyRequestScreenChosen"));
    ASSERT_TRUE(shown.show());
    shown.harness.service.route("POST", "/api/requests/7/unchoose", Answer::silence());
    ASSERT_TRUE(press(shown, "myUnchoose"));
    ASSERT_TRUE(dialogOpen(shown));
    // Opening the question must write nothing; the call may go out only after confirmOk.
    EXPECT_EQ(shown.writes(), 0);
    ASSERT_TRUE(shown.click("confirmOk"));
    ASSERT_TRUE(sent(shown, "POST", "/api/requests/7/unchoose"));
    EXPECT_TRUE(shown.item("myUnchoose")->isEnabled());
}

TEST(MyRequestScreen, EachCompletionButtonSendsItsOutcome) {
    const std::pair<const char*, QByteArray> cases[] = {
        {"completeHelped", R"({"result":"helped"})"},
        {"completeNotHelped", R"({"result":"not_helped"})"},
    };
    for (const auto& [button, body] : cases) {
        SCOPED_TRACE(button);
        // A new screen for each outcome keeps the log to one completion, so the body can be
        // compared with a list of one.
        ShownScreen shown(QStringLiteral("requester/MyRequestScreenConfirmed"));
        ASSERT_TRUE(shown.show());
        shown.harness.service.route("POST", "/api/requests/7/complete", Answer::silence());
        ASSERT_TRUE(press(shown, button));
        ASSERT_TRUE(sent(shown, "POST", "/api/requests/7/complete"));
        EXPECT_EQ(bodiesSentTo(shown, "POST", "/api/requests/7/complete"), QList<QByteArray>{body});
        EXPECT_TRUE(shown.item("completeHelped")->isEnabled());
        EXPECT_TRUE(shown.item("completeNotHelped")->isEnabled());
    }
}

TEST(MyRequestScreen, ConversationSendsTypedTextQuickRepliesAndAConfirmedReport) {
    ShownScreen shown(QStringLiteral("requester/MyRequestScreenChosen"));
    ASSERT_TRUE(shown.show());
    const QByteArray messages = "/api/requests/7/messages";
    // The first message is answered with an empty conversation, so its call can finish before the
    // quick reply is pressed.
    shown.harness.service.route("POST", messages, Answer::json(200, "[]"));
    shown.harness.service.route("POST", "/api/requests/7/report", Answer::silence());
    ASSERT_TRUE(type(shown, "talkInputInput", QStringLiteral("at the gate")));
    ASSERT_TRUE(press(shown, "talkSend"));
    ASSERT_TRUE(sent(shown, "POST", messages));
    const QString reply = QStringLiteral("Стою у машины");
    // Routes the same path again for the second message, this time with a conversation that holds
    // the quick reply. Its text is what the later wait looks for in talkBubble0.
    shown.harness.service.route("POST", messages,
                                Answer::json(200, R"([{"id":1,"mine":true,"kind":"quick","text":")" + reply.toUtf8() +
                                                      R"(","at":"2026-12-15T09:00:00Z"}])"));
    ASSERT_TRUE(press(shown, "talkQuick1"));
    // Two, because the typed message sent earlier is still in the log. The bodies then prove both
    // the order and the kind: "text" for what was typed, "quick" for the ready reply.
    ASSERT_TRUE(sent(shown, "POST", messages, 2));
    EXPECT_EQ(bodiesSentTo(shown, "POST", messages),
              (QList<QByteArray>{R"({"text":"at the gate","kind":"text"})",
                                 QStringLiteral(R"({"text":"Стою у машины","kind":"quick"})").toUtf8()}));

    // The answer replaces the conversation, which moves the report button: the press waits for it,
    // as the reply shown in the conversation tells.
    ASSERT_TRUE(velmora::test::runUntil([&] {
        return shown.visible("talkBubble0") && shown.item("talkBubble0")->property("text").toString() == reply;
    }));
    ASSERT_TRUE(press(shown, "talkReport"));
    ASSERT_TRUE(dialogOpen(shown));
    EXPECT_TRUE(bodiesSentTo(shown, "POST", "/api/requests/7/report").isEmpty());
    ASSERT_TRUE(shown.click("confirmOk"));
    EXPECT_TRUE(sent(shown, "POST", "/api/requests/7/report"));
}

// The chosen helper's conversation shown, every message held on its way, and `typed` in its input.
bool typedWhileMessagesAreHeld(ShownScreen& shown, const QString& typed) {
    // Steps in the order the callers need: the screen is shown, the route is set so that no
    // message gets an answer, and only then is the text typed. False means that the screen was not
    // shown or the input was not reached.
    if (!shown.show())
        return false;
    shown.harness.service.route("POST", kMessages, Answer::silence());
    return type(shown, "talkInputInput", typed);
}

TEST(MyRequestScreen, QuickRepliesTakePressesWhileATypedMessageIsOnItsWay) {
    ShownScreen shown(QStringLiteral("requester/MyRequestScreenChosen"));
    ASSERT_TRUE(typedWhileMessagesAreHeld(shown, QStringLiteral("at the gate")));
    const QByteArray messages = kMessages;
    ASSERT_TRUE(press(shown, "talkSend"));
    ASSERT_TRUE(sent(shown, "POST", messages));
    // Only the typed message's own button is blocked while its call runs. The quick replies are
    // separate, so talkQuick0 brings the log to two calls with the first still unanswered.
    EXPECT_FALSE(shown.item("talkSend")->isEnabled()) << "the message waits for itself";
    ASSERT_TRUE(press(shown, "talkQuick0"));
    ASSERT_TRUE(sent(shown, "POST", messages, 2));
    EXPECT_TRUE(shown.item("talkQuick1")->isEnabled());
}

TEST(MyRequestScreen, EnterSendsTheMessageAndShiftEnterBreaksTheLine) {
    ShownScreen shown(QStringLiteral("requester/MyRequestScreenChosen"));
    ASSERT_TRUE(typedWhileMessagesAreHeld(shown, QStringLiteral("at")));
    const QByteArray messages = kMessages;
    QTest::keyClick(shown.window(), Qt::Key_Return, Qt::ShiftModifier);
    // Types straight into the input, which has the keyboard since the first word. The text becomes
    // "at", a line break and "the gate", which the JSON body writes as \n.
    velmora::test::typeText(shown.window(), shown.item("talkInputInput"), QStringLiteral("the gate"));
    // Checked before the plain Enter, so a message sent by Shift+Enter is not mistaken for the one
    // expected below.
    EXPECT_EQ(shown.writes(), 0);
    QTest::keyClick(shown.window(), Qt::Key_Return);
    ASSERT_TRUE(sent(shown, "POST", messages));
    EXPECT_EQ(bodiesSentTo(shown, "POST", messages), QList<QByteArray>{R"({"text":"at\nthe gate","kind":"text"})"});
}

TEST(MyRequestScreen, AQuickReplyLeavesTheKeyboardWithTheInput) {
    ShownScreen shown(QStringLiteral("requester/MyRequestScreenChosen"));
    ASSERT_TRUE(shown.show());
    shown.harness.service.route("POST", "/api/requests/7/messages", Answer::json(200, "[]"));
    // Typing gives the input the keyboard and leaves an unfinished text in it, the state in which
    // a quick reply must not take the focus away.
    ASSERT_TRUE(type(shown, "talkInputInput", QStringLiteral("у ")));
    ASSERT_TRUE(press(shown, "talkQuick2"));
    ASSERT_TRUE(sent(shown, "POST", "/api/requests/7/messages"));
    EXPECT_TRUE(shown.item("talkInputInput")->hasActiveFocus());
    EXPECT_FALSE(shown.item("talkQuick2")->hasActiveFocus());
    // A reply goes out as its key is handled.
    const qsizetype before = shown.harness.replies.started("/api/requests/7/messages");
    // Space presses a button that has the focus. Had talkQuick2 kept it after the click, this key
    // would start another reply and the count would rise by one.
    QTest::keyClick(static_cast<QWindow*>(shown.window()), Qt::Key_Space);
    EXPECT_EQ(shown.harness.replies.started("/api/requests/7/messages"), before) << "Space typed no second reply";
}

TEST(MyRequestScreen, QuestionToTheAssistantGoesTrimmed) {
    ShownScreen shown(QStringLiteral("requester/MyRequestScreenOpen"));
    ASSERT_TRUE(shown.show());
    shown.harness.service.route("POST", "/api/requests/7/answer", Answer::silence());
    // Two spaces on each side are typed and must be gone from the body, while the one between the
    // words stays.
    ASSERT_TRUE(type(shown, "myQuestionInput", QStringLiteral("  no cables  ")));
    ASSERT_TRUE(press(shown, "myAsk"));
    ASSERT_TRUE(sent(shown, "POST", "/api/requests/7/answer"));
    EXPECT_EQ(bodiesSentTo(shown, "POST", "/api/requests/7/answer"), QList<QByteArray>{R"({"text":"no cables"})"});
}

TEST(MyRequestScreen, ClosedRequestTakesTheReviewAndGoesBackToTheMap) {
    ShownScreen shown(QStringLiteral("requester/MyRequestScreenDone"));
    ASSERT_TRUE(shown.show());
    shown.harness.service.route("POST", "/api/requests/7/reviews", Answer::silence());
    ASSERT_TRUE(press(shown, "star4"));
    ASSERT_TRUE(press(shown, "reviewSend"));
    ASSERT_TRUE(sent(shown, "POST", "/api/requests/7/reviews"));
    // Only the start of the body is compared: star4 has to give a score of 4, and whatever follows
    // the score is left open.
    EXPECT_TRUE(bodiesSentTo(shown, "POST", "/api/requests/7/reviews").front().startsWith(R"({"score":4)"));
    // The review is still unanswered here, so this also shows that going back to the map does not
    // wait for it.
    ASSERT_TRUE(press(shown, "myBackToMap"));
    EXPECT_EQ(shown.driver.recorded().asked(), QStringList{"backTo Map"});
}

TEST(MyRequestScreen, FailedFirstLoadIsTriedAgainByRetry) {
    ShownScreen shown(QStringLiteral("requester/MyRequestScreenFailed"));
    ASSERT_TRUE(shown.show());
    ASSERT_TRUE(velmora::test::runUntil([&] { return shown.visible("retry"); }));
    // Counted once retry is visible, so the load that failed is already in the log. The press must
    // add exactly one: after one load the wait is for two.
    const qsizetype loads = bodiesSentTo(shown, "GET", "/api/requests/7").size();
    ASSERT_TRUE(press(shown, "retry"));
    EXPECT_TRUE(sent(shown, "GET", "/api/requests/7", loads + 1));
}

}  // namespace
