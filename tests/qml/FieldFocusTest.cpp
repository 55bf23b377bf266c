#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>
#include <vector>

#include "qml/ScreenFixture.h"
#include "support/EventLoop.h"
#include "support/QuickWindow.h"

// The buttons and chips beside a field act and leave the keyboard where the user was typing, so
// the next question, code or message is typed without clicking back into the field.

namespace {

using velmora::test::Answer;
using velmora::test::ShownScreen;

struct Press {
    const char* name;
    bool sends;  // a write to the service
};

struct FocusCase {
    const char* fixture;
    const char* field;
    const char* typed;
    std::vector<Press> presses;
};

TEST(FieldFocus, PressesBesideAFieldLeaveItTheKeyboard) {
    qputenv("VELMORA_COLOR_SCHEME", "light");
    const FocusCase cases[] = {
        {"requester/MyRequestScreenOpen", "myQuestionInput", "трос есть?", {{"myAsk", true}}},
        {"requester/CreateScreenDraft", "answerInput", "да", {{"sendAnswer", true}}},
        {"requester/CreateScreen", "descriptionInput", "не заводится", {{"analyze", true}}},
        {"requester/ChatScreen", "chatInputInput", "что дальше", {{"send", true}}},
        {"requester/MyRequestScreenChosen", "talkInputInput", "у ворот", {{"talkQuick1", true}, {"talkSend", true}}},
        {"requester/MyRequestScreenDone", "reviewCommentInput", "спасибо", {{"star4", false}, {"reviewSend", true}}},
        {"helper/HelperReview", "reviewCommentInput", "спасибо", {{"reviewSend", true}}},
        {"helper/HelperChosen", "meetCodeInput", "1234", {{"confirmCode", true}}},
        {"helper/HelperRespond", "commentInput", "еду", {{"respond", true}}},
        {"account/ProfileScreenProForm", "proNoteInput", ", днём", {{"proKind0", false}, {"proSend", true}}},
    };
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(c.fixture);
        ShownScreen shown(QString::fromLatin1(c.fixture));
        ASSERT_TRUE(shown.show()) << shown.error().toStdString();
        // Every write waits for ever: what it would bring back cannot move or take the focus meanwhile.
        shown.harness.service.setFallback(Answer::silence());
        ASSERT_TRUE(shown.reveal(c.field));
        QQuickItem* field = shown.item(c.field);
        velmora::test::typeText(shown.window(), field, QString::fromUtf8(c.typed));
        ASSERT_TRUE(field->hasActiveFocus());
        qsizetype sent = shown.writes();
        for (const Press& press : c.presses) {
            ASSERT_TRUE(shown.reveal(press.name)) << press.name;
            ASSERT_TRUE(shown.click(press.name)) << press.name;
            sent += press.sends ? 1 : 0;
            EXPECT_TRUE(velmora::test::runUntil([&] { return shown.writes() == sent; })) << press.name;
            EXPECT_TRUE(field->hasActiveFocus()) << press.name << " took the keyboard";
        }
    }
}

// A field that is there for one thing does it on Enter: the question is asked, the code confirmed,
// the message sent, as the button beside it would.
TEST(FieldFocus, EnterInASinglePurposeFieldDoesItsAction) {
    qputenv("VELMORA_COLOR_SCHEME", "light");
    const struct {
        const char* fixture;
        const char* field;
        const char* typed;
        bool tappedFirst = false;  // a field that searches opens its list on a tap
    } cases[] = {
        {"requester/MyRequestScreenOpen", "myQuestionInput", "трос есть?"},
        {"requester/CreateScreenDraft", "answerInput", "да"},
        {"requester/ChatScreen", "chatInputInput", "что дальше"},
        {"requester/MyRequestScreenChosen", "talkInputInput", "у ворот"},
        {"helper/HelperChosen", "meetCodeInput", "1234"},
        {"requester/CreateScreenDraft", "failureFieldInput", "колесо", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        ShownScreen shown(QString::fromLatin1(c.fixture));
        ASSERT_TRUE(shown.show()) << shown.error().toStdString();
        shown.harness.service.setFallback(Answer::silence());
        ASSERT_TRUE(shown.reveal(c.field));
        if (c.tappedFirst) {
            ASSERT_TRUE(shown.click(c.field));
        }
        velmora::test::typeText(shown.window(), shown.item(c.field), QString::fromUtf8(c.typed));
        const qsizetype sent = shown.writes();
        QTest::keyClick(shown.window(), Qt::Key_Return);
        EXPECT_TRUE(velmora::test::runUntil([&] { return shown.writes() == sent + 1; }));
    }
}

}  // namespace
