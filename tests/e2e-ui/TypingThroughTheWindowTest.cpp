#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include <algorithm>

#include "app/Routes.h"
#include "data/Repo.h"
#include "e2e-ui/RequestSteps.h"
#include "e2e-ui/ShellWindow.h"
#include "support/EventLoop.h"
#include "support/QuickWindow.h"

// Typing in the client's own window: Enter does what a field is there for, and the field stays where
// the user sees it, caret and all, while what it sent piles up above it.

using namespace velmora;

namespace {

constexpr double kLat = 55.7522;
constexpr double kLon = 37.6156;

QQuickItem* flickableAbove(QQuickItem* item) {
    for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
        if (up->inherits("QQuickFlickable"))
            return up;
    }
    return nullptr;
}

// What of the window the item is seen through: the window, less what of it the list holding the item
// scrolls out of sight.
QRectF seenThrough(QQuickItem* item) {
    QRectF seen(QPointF(0, 0), item->window()->size());
    if (QQuickItem* list = flickableAbove(item))
        seen &= list->mapRectToScene(list->boundingRect());
    return seen;
}

// Whether some item shown in the window, outside `besides`, shows this text (a line of the user's may
// be shown after who wrote it).
bool showsText(QQuickItem* from, const QString& text, const QQuickItem* besides) {
    if (from == besides || !from->isVisible())
        return false;
    if (from->property("text").toString().contains(text))
        return true;
    const QList<QQuickItem*> children = from->childItems();
    return std::any_of(children.begin(), children.end(),
                       [&](QQuickItem* child) { return showsText(child, text, besides); });
}

// Types each line into the field and sends it with Enter once the button beside it could send it, as a
// user sends one after another: each reaches the window's list above the field, the field empties for
// the next, and the field, with the keyboard and the caret, is still where the user sees it.
void sendEachWithEnter(const test::ShellWindow& phone, const QString& field, const QString& button,
                       const QStringList& lines) {
    ASSERT_TRUE(phone.shown(field));
    QQuickItem* box = phone.item(field);
    QQuickItem* editor = phone.item(field + QStringLiteral("Input"));
    ASSERT_TRUE(box && editor);
    for (const QString& line : lines) {
        SCOPED_TRACE(line.toStdString());
        ASSERT_TRUE(phone.type(field + QStringLiteral("Input"), line));
        ASSERT_TRUE(phone.shown(button));
        QTest::keyClick(phone.window(), Qt::Key_Return);
        ASSERT_TRUE(test::runUntil([&] { return showsText(phone.window()->contentItem(), line, box); }))
            << "Enter sent it";
        EXPECT_TRUE(test::runUntil([&] { return editor->property("text").toString().isEmpty(); }))
            << "the field is emptied once sent";
        ASSERT_TRUE(test::runUntil([&] {
            const QRectF seen = seenThrough(box);
            const QRectF caret = editor->mapRectToScene(editor->property("cursorRectangle").toRectF());
            return editor->hasActiveFocus() && seen.contains(box->mapRectToScene(box->boundingRect())) &&
                   seen.contains(caret);
        })) << "the field and its caret are in view";
    }
}

// Presses the field's box beside its text, off the editor, at each place in turn and types a digit
// after each press: every one lands in the field, the caret where the press aimed (after the text
// when right of it, before it when left). The field starts empty and unfocused.
void typesWhereverItsBoxIsPressed(const test::ShellWindow& phone, const QString& field) {
    ASSERT_TRUE(phone.shown(field));
    QQuickItem* box = phone.item(field);
    QQuickItem* editor = phone.item(field + QStringLiteral("Input"));
    ASSERT_TRUE(box && editor);
    ASSERT_TRUE(editor->property("text").toString().isEmpty());
    const struct {
        const char* where;
        qreal fromLeft;  // negative: from the right edge
        char key;
        const char* text;
    } presses[] = {{"at the right edge", -3, '1', "1"},
                   {"in the right margin", -10, '2', "12"},
                   {"over a scroll bar's band", -20, '3', "123"},
                   {"in the left margin", 4, '0', "0123"}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.where);
        editor->setFocus(false);
        ASSERT_FALSE(editor->hasActiveFocus());
        const qreal x = press.fromLeft < 0 ? box->width() + press.fromLeft : press.fromLeft;
        const QPoint at = box->mapToScene(QPointF(x, 28)).toPoint();  // the middle of the first line
        ASSERT_TRUE(test::pressTakenAt(phone.window(), at));
        QTest::mouseClick(phone.window(), Qt::LeftButton, {}, at);
        test::typeCharacter(phone.window(), QLatin1Char(press.key));
        EXPECT_TRUE(phone.says(field + QStringLiteral("Input"), QString::fromLatin1(press.text)))
            << editor->property("text").toString().toStdString();
    }
}

QStringList numbered(const QString& text, int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << text.arg(i);
    return lines;
}

// A window over the stand-in, and the driver and the helper signed in on service clients of their own.
class TypingThroughTheWindow : public ::testing::Test {
protected:
    TypingThroughTheWindow() {
        driver.signIn("driver", phone.standin.secret());
        helper.signIn("helper1", phone.standin.secret());
    }

    test::ShellWindow phone;
    standin::testing::ServiceClient driver{phone.standin.baseUrl()};
    standin::testing::ServiceClient helper{phone.standin.baseUrl()};
};

// The driver asks the assistant about the open request, then writes to the chosen helper, and talks
// to the assistant's chat: each by Enter, several times over.
TEST_F(TypingThroughTheWindow, TheDriversFieldsSendOnEnterAndStayInView) {
    const std::int64_t id = test::publishRequest(driver, kLat, kLon);
    ASSERT_TRUE(phone.open());
    ASSERT_TRUE(phone.signIn(QStringLiteral("driver")));
    ASSERT_TRUE(phone.press(QStringLiteral("activeCard")));
    ASSERT_TRUE(phone.reached(app::route::REQUEST));

    ASSERT_NO_FATAL_FAILURE(sendEachWithEnter(phone, QStringLiteral("myQuestion"), QStringLiteral("myAsk"),
                                              numbered(QStringLiteral("Трос нужен? %1"), 3)));
    test::giveToTheHelper(driver, helper, id);
    ASSERT_NO_FATAL_FAILURE(sendEachWithEnter(phone, QStringLiteral("talkInput"), QStringLiteral("talkSend"),
                                              numbered(QStringLiteral("Стою у шлагбаума, %1-й въезд"), 6)));
    phone.screenshot(QStringLiteral("typing-conversation"));

    ASSERT_TRUE(phone.press(QStringLiteral("shellBack")));
    ASSERT_TRUE(phone.press(QStringLiteral("chatBubble")));
    ASSERT_TRUE(phone.reached(app::route::CHAT));
    ASSERT_NO_FATAL_FAILURE(sendEachWithEnter(phone, QStringLiteral("chatInput"), QStringLiteral("send"),
                                              numbered(QStringLiteral("Не заводится, попытка %1"), 4)));
    phone.screenshot(QStringLiteral("typing-assistant-chat"));
}

// The helper chosen for a request types the driver's code and confirms the meeting with Enter.
TEST_F(TypingThroughTheWindow, EnterConfirmsTheMeetCode) {
    // Waiting near the breakdown, where its dispatch reaches the helper's inbox.
    helper.expect(
        200, helper.send("PUT", "/api/me/presence",
                         standin::testing::Json{{"mode", "here"}, {"lat", kLat}, {"lon", kLon}, {"ttlSec", 3600}}));
    const std::int64_t id = test::publishRequest(driver, kLat, kLon);
    ASSERT_TRUE(phone.openSignedIn(QStringLiteral("helper1")));
    ASSERT_TRUE(phone.press(QStringLiteral("tab-inbox")));
    ASSERT_TRUE(phone.press(QStringLiteral("inboxCard%1").arg(id)));
    ASSERT_TRUE(phone.press(QStringLiteral("respond")));
    ASSERT_TRUE(phone.shown(QStringLiteral("withdraw")));

    const std::string code = test::chooseTheFirstResponse(driver, id);
    ASSERT_TRUE(phone.type(QStringLiteral("meetCodeInput"), QString::fromStdString(code)));
    QTest::keyClick(phone.window(), Qt::Key_Return);
    EXPECT_TRUE(phone.shown(QStringLiteral("photoBefore"))) << "the meeting is confirmed";
}

// The driver searches the draft's failure list and takes what the search found with Enter.
TEST_F(TypingThroughTheWindow, EnterPicksWhatTheFailureSearchFound) {
    phone.platform().positions << model::LatLon{kLat, kLon};
    ASSERT_TRUE(phone.open());
    ASSERT_TRUE(phone.signIn(QStringLiteral("driver")));
    ASSERT_TRUE(phone.press(QStringLiteral("hazard")));
    ASSERT_TRUE(phone.reached(app::route::CREATE));
    ASSERT_TRUE(phone.type(QStringLiteral("descriptionInput"), QStringLiteral("Не заводится, сел аккумулятор")));
    ASSERT_TRUE(phone.press(QStringLiteral("analyze")));
    ASSERT_TRUE(phone.says(QStringLiteral("failureField"), QStringLiteral("Сел аккумулятор")));

    ASSERT_TRUE(phone.press(QStringLiteral("failureField")));
    ASSERT_TRUE(phone.type(QStringLiteral("failureFieldInput"), QStringLiteral("колесо")));
    ASSERT_TRUE(phone.shown(QStringLiteral("failureItem0")));
    QTest::keyClick(phone.window(), Qt::Key_Return);
    EXPECT_TRUE(phone.says(QStringLiteral("failureField"), QStringLiteral("Пробито колесо")));
    EXPECT_TRUE(test::runUntil([&] {
        return phone.repo().active() && phone.repo().active()->aiCard.failureCode == QStringLiteral("flat_tire");
    })) << "the service took the pick";
}

// A field takes a press anywhere on its outlined box, not only on its text: one line (the sign-in's
// login) and several (the description of a breakdown).
TEST_F(TypingThroughTheWindow, APressAnywhereOnAFieldsBoxTypesIntoIt) {
    ASSERT_TRUE(phone.open());
    {
        SCOPED_TRACE("one line");
        ASSERT_NO_FATAL_FAILURE(typesWhereverItsBoxIsPressed(phone, QStringLiteral("testLogin")));
    }
    // What the presses typed is taken back before signing in.
    QTest::keyClick(phone.window(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(phone.window(), Qt::Key_Delete);
    ASSERT_TRUE(phone.signIn(QStringLiteral("driver")));
    ASSERT_TRUE(phone.reached(app::route::MAP));
    ASSERT_TRUE(phone.press(QStringLiteral("hazard")));
    ASSERT_TRUE(phone.reached(app::route::CREATE));
    SCOPED_TRACE("several lines");
    ASSERT_NO_FATAL_FAILURE(typesWhereverItsBoxIsPressed(phone, QStringLiteral("description")));
}

}  // namespace
