#include <gtest/gtest.h>

#include "model/Model.h"
#include "qml/ScreenFixture.h"
#include "support/EventLoop.h"
#include "support/QuickWindow.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <utility>

// Presses on the request creation and assistant chat fixtures reach their models; what the models
// then do is tested on the models.

namespace {

using velmora::test::Answer;
using velmora::test::runUntil;
using velmora::test::ShownScreen;

QList<QByteArray> bodiesOf(const ShownScreen& shown, const QByteArray& method, const QByteArray& path) {
    QList<QByteArray> bodies;
    for (const auto& request : shown.harness.service.requests()) {
        if (request.method == method && request.path() == path)
            bodies << request.body;
    }
    return bodies;
}

// The fixture's draft as the service gives it back in another state.
QByteArray draftIn(const ShownScreen& shown, velmora::model::RequestState state) {
    velmora::model::RequestDto request = *shown.harness.repo.active();
    request.state = state;
    return velmora::model::encode(request);
}

// The entry of the failure picker's open list that reads `title`, or null.
QQuickItem* failureEntry(const ShownScreen& shown, const QString& title) {
    for (int i = 0;; ++i) {
        QQuickItem* entry = shown.item(QStringLiteral("failureItem%1").arg(i).toLatin1().constData());
        if (!entry || entry->property("modelData").toString() == title)
            return entry;
    }
}

class CreationPresses : public ::testing::Test {
protected:
    void SetUp() override { qputenv("VELMORA_COLOR_SCHEME", "light"); }
};

TEST_F(CreationPresses, PickingOtherCorrectsTheDraftsFailureType) {
    ShownScreen shown(QStringLiteral("requester/CreateScreenDraft"));
    ASSERT_TRUE(shown.show()) << shown.error().toStdString();
    ASSERT_TRUE(shown.click("failureField"));
    QQuickItem* other = nullptr;
    ASSERT_TRUE(runUntil([&] {
        other = failureEntry(shown, QStringLiteral("Другое"));
        return other && other->isVisible();
    }));
    velmora::test::click(shown.window(), other);
    ASSERT_TRUE(runUntil([&] { return !bodiesOf(shown, "PUT", "/api/requests/5/manual").isEmpty(); }));
    EXPECT_EQ(bodiesOf(shown, "PUT", "/api/requests/5/manual")[0], R"({"failureCode":"other","equipmentNeeded":[]})");
}

TEST_F(CreationPresses, PublishingLandsOnTheRequestOverTheMap) {
    ShownScreen shown(QStringLiteral("requester/CreateScreenDraft"));
    ASSERT_TRUE(shown.show()) << shown.error().toStdString();
    shown.harness.service.route("POST", "/api/requests/5/publish",
                                Answer::json(200, draftIn(shown, velmora::model::RequestState::OPEN)));
    ASSERT_TRUE(shown.click("publish"));
    ASSERT_TRUE(runUntil([&] { return !shown.driver.recorded().asked().isEmpty(); }));
    EXPECT_EQ(shown.driver.recorded().asked(), QStringList{"request 5 AboveMap"});
}

TEST_F(CreationPresses, CancellingCancelsAtOnceAndGoesBack) {
    ShownScreen shown(QStringLiteral("requester/CreateScreenDraft"));
    ASSERT_TRUE(shown.show()) << shown.error().toStdString();
    shown.harness.service.route("POST", "/api/requests/5/cancel",
                                Answer::json(200, draftIn(shown, velmora::model::RequestState::CANCELLED)));
    ASSERT_TRUE(shown.click("cancelDraft"));
    EXPECT_EQ(shown.item("confirmOk"), nullptr) << "no question first";
    ASSERT_TRUE(runUntil([&] { return shown.driver.recorded().asked() == QStringList{"back"}; }));
    EXPECT_EQ(bodiesOf(shown, "POST", "/api/requests/5/cancel"), QList<QByteArray>{R"({"reason":"changed"})"});
}

TEST_F(CreationPresses, TheAssistantsOfferOpensCreationFromTheChat) {
    ShownScreen shown(QStringLiteral("requester/ChatScreen"));
    ASSERT_TRUE(shown.show()) << shown.error().toStdString();
    ASSERT_TRUE(runUntil([&] { return shown.item("action0") != nullptr; }));
    ASSERT_TRUE(shown.click("action0"));
    EXPECT_EQ(shown.driver.recorded().asked(), QStringList{"create fromChat"});
    EXPECT_TRUE(bodiesOf(shown, "POST", "/api/chat").isEmpty());
}

// A conversation of `lines` lines, alternating the driver's and the assistant's; the last one reads
// `last` when given.
QByteArray conversationOf(int lines, const QString& last = {}) {
    QList<velmora::model::ChatMessage> messages;
    for (int i = 1; i <= lines; ++i)
        messages.append(
            {i,
             i % 2 ? QStringLiteral("user") : QStringLiteral("assistant"),
             i == lines && !last.isEmpty() ? last : QStringLiteral("Строка %1 разговора с ассистентом").arg(i),
             QString(),
             {}});
    return velmora::model::encode(messages);
}

// The texts of the chat's lines now drawn.
QStringList drawnLines(QQuickItem* list) {
    QStringList texts;
    const QList<QQuickItem*> delegates = qvariant_cast<QQuickItem*>(list->property("contentItem"))->childItems();
    for (QQuickItem* delegate : delegates) {
        if (QQuickItem* text = velmora::test::findItem(delegate, QStringLiteral("lineText"));
            text && delegate->isVisible())
            texts << text->property("text").toString();
    }
    return texts;
}

// Where the item's bottom edge is in the window.
qreal bottomInWindow(QQuickItem* item) { return item->mapToScene(QPointF(0, item->height())).y(); }

TEST_F(CreationPresses, TheChatScrollsToTheNewestReply) {
    ShownScreen shown(QStringLiteral("requester/ChatScreen"));
    ASSERT_TRUE(shown.show()) << shown.error().toStdString();
    shown.harness.service.route("POST", "/api/chat", Answer::json(200, conversationOf(30)));
    velmora::test::typeText(shown.window(), shown.item("chatInputInput"), QStringLiteral("Что дальше?"));
    ASSERT_TRUE(shown.click("send"));
    QQuickItem* list = shown.item("messages");
    ASSERT_TRUE(runUntil([&] {
        return list->property("contentHeight").toReal() > list->height() && list->property("atYEnd").toBool();
    })) << "sent "
        << bodiesOf(shown, "POST", "/api/chat").size() << ", list at " << list->property("contentY").toReal() << " of "
        << list->property("contentHeight").toReal() << " in " << list->height();
}

// A reply changes the lines it changed and leaves the rest where they are: the list never goes back
// to the top to scroll the whole conversation down again, and a reply with no new line moves nothing.
TEST_F(CreationPresses, TheChatKeepsItsPlaceAsRepliesCome) {
    ShownScreen shown(QStringLiteral("requester/ChatScreen"));
    ASSERT_TRUE(shown.show()) << shown.error().toStdString();
    QQuickItem* list = shown.item("messages");
    const auto ask = [&](const QByteArray& reply) {
        shown.harness.service.route("POST", "/api/chat", Answer::json(200, reply));
        velmora::test::typeText(shown.window(), shown.item("chatInputInput"), QStringLiteral("Что дальше?"));
        return shown.click("send");
    };
    const auto settledAtEnd = [&] {
        return runUntil([&] { return !shown.visible("chatWaiting") && list->property("atYEnd").toBool(); });
    };
    ASSERT_TRUE(ask(conversationOf(30)));
    ASSERT_TRUE(settledAtEnd());
    const qreal end = list->property("contentY").toReal();

    // The answer to the last line is replaced in place: nothing scrolls.
    ASSERT_TRUE(ask(conversationOf(30, QStringLiteral("Уточнённый ответ"))));
    ASSERT_TRUE(runUntil([&] { return drawnLines(list).contains(QStringLiteral("Уточнённый ответ")); }));
    ASSERT_TRUE(settledAtEnd());
    EXPECT_EQ(list->property("contentY").toReal(), end);

    // Two new lines: the list moves on down to them, and only down.
    ASSERT_TRUE(ask(conversationOf(32)));
    qreal lowest = end;
    ASSERT_TRUE(runUntil([&] {
        lowest = std::min(lowest, list->property("contentY").toReal());
        return drawnLines(list).contains(QStringLiteral("Строка 32 разговора с ассистентом")) &&
               list->property("atYEnd").toBool() && !shown.visible("chatWaiting");
    }));
    EXPECT_GE(lowest, end) << "the list went back up on the way";
    EXPECT_GT(list->property("contentY").toReal(), end);
}

// The chat's input grows with what is typed up to four lines, then scrolls inside, so the send
// button stays beside it in the window however long the question.
TEST_F(CreationPresses, TheChatInputStopsGrowingAtFourLines) {
    ShownScreen shown(QStringLiteral("requester/ChatScreen"));
    ASSERT_TRUE(shown.show()) << shown.error().toStdString();
    QQuickItem* field = shown.item("chatInput");
    QQuickItem* input = shown.item("chatInputInput");
    QQuickItem* send = shown.item("send");
    ASSERT_TRUE(field && input && send);
    QList<qreal> heights;  // the field's height holding 1, 2, ... lines
    velmora::test::typeText(shown.window(), input, QStringLiteral("Строка"));
    for (int lines = 1;; ++lines) {
        ASSERT_TRUE(runUntil([&] { return input->property("lineCount").toInt() == lines; })) << lines;
        // The field takes the editor's new height at a later polish than the one that counted the
        // line: its height is read once two frames in a row have drawn it the same.
        qreal drawn = -1;
        ASSERT_TRUE(runUntil([&] {
            velmora::test::nextFrame(shown.window());
            const qreal before = std::exchange(drawn, field->height());
            return before == drawn;
        })) << lines;
        heights << drawn;
        if (lines == 12)
            break;
        QTest::keyClick(shown.window(), Qt::Key_Return, Qt::ShiftModifier);
        velmora::test::typeText(shown.window(), input, QStringLiteral("Строка"));
    }
    EXPECT_LT(heights[2], heights[3]) << "four lines show in full";
    EXPECT_EQ(heights[3], heights[11]) << "and no more";
    EXPECT_TRUE(send->isVisible());
    EXPECT_LE(bottomInWindow(send), shown.window()->height());
    EXPECT_LE(bottomInWindow(field), shown.window()->height());
}

// The desktop's habit: Enter sends the line, Shift+Enter breaks it.
TEST_F(CreationPresses, EnterSendsTheChatLineAndShiftEnterBreaksIt) {
    ShownScreen shown(QStringLiteral("requester/ChatScreen"));
    ASSERT_TRUE(shown.show()) << shown.error().toStdString();
    shown.harness.service.route("POST", "/api/chat", Answer::silence());
    QQuickItem* input = shown.item("chatInputInput");
    velmora::test::typeText(shown.window(), input, QStringLiteral("Не заводится"));
    QTest::keyClick(shown.window(), Qt::Key_Return, Qt::ShiftModifier);
    velmora::test::typeText(shown.window(), input, QStringLiteral("ok"));
    EXPECT_EQ(input->property("text").toString(), QStringLiteral("Не заводится\nok"));
    EXPECT_TRUE(bodiesOf(shown, "POST", "/api/chat").isEmpty());
    // Enter sends as the button does, which waits for the conversation to be read first.
    QQuickItem* send = shown.item("send");
    ASSERT_TRUE(runUntil([&] { return send->isEnabled(); }));
    QTest::keyClick(shown.window(), Qt::Key_Return);
    ASSERT_TRUE(runUntil([&] { return !bodiesOf(shown, "POST", "/api/chat").isEmpty(); }));
    EXPECT_EQ(bodiesOf(shown, "POST", "/api/chat"), QList<QByteArray>{R"({"text":"Не заводится\nok"})"});
    EXPECT_EQ(input->property("text").toString(), QString());
}

// A list dropped from a field takes Escape from the field, which keeps the keyboard while it is open.
TEST_F(CreationPresses, EscapeClosesAnOpenDropList) {
    struct DropList {
        const char* fixture;
        const char* field;
        bool clears;  // the field's text emptied first, so that every suggestion matches
        const char* entry;
    };
    const DropList cases[] = {
        {"requester/CreateScreenDraft", "failureField", false, "failureItem0"},
        {"account/OnboardingVehicle", "vehicleModelFieldInput", true, "vehicleModelItem0"},
    };
    for (const DropList& c : cases) {
        SCOPED_TRACE(c.fixture);
        ShownScreen shown(QString::fromLatin1(c.fixture));
        ASSERT_TRUE(shown.show()) << shown.error().toStdString();
        ASSERT_TRUE(velmora::test::activateWindow(shown.window()));
        ASSERT_TRUE(shown.click(c.field));
        if (c.clears) {
            QTest::keyClick(shown.window(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(shown.window(), Qt::Key_Backspace);
        }
        ASSERT_TRUE(runUntil([&] { return shown.visible(c.entry); }));
        QTest::keyClick(shown.window(), Qt::Key_Escape);
        EXPECT_TRUE(runUntil([&] { return !shown.visible(c.entry); }));
    }
}

TEST_F(CreationPresses, ATooLargeRewardsErrorIsScrolledIntoView) {
    ShownScreen shown(QStringLiteral("requester/CreateScreenDraft"));
    ASSERT_TRUE(shown.show()) << shown.error().toStdString();
    velmora::test::typeText(shown.window(), shown.item("rewardInput"), QStringLiteral("99999999999"));
    ASSERT_TRUE(shown.click("publish"));
    QQuickItem* error = shown.item("error");
    ASSERT_TRUE(runUntil([&] { return error->isVisible() && bottomInWindow(error) <= shown.window()->height(); }));
    EXPECT_GE(error->mapToScene(QPointF(0, 0)).y(), 0);
}

}  // namespace
