/*
 * Sends four messages on each of two conversation screens and checks that the input stays whole,
 * top to bottom, inside the Flickable around it. The field is first typed into and scrolled to the
 * list's foot, so that growth above it would push it out. Each round sets the reply, presses
 * Return, waits for the new bubble's text, measures after one more frame and types again for the
 * next send.
 */
#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include "qml/ScreenFixture.h"
#include "support/EventLoop.h"
#include "support/QuickWindow.h"

namespace {

using velmora::test::Answer;
using velmora::test::ShownScreen;

// A null item gives null too, so the caller's one check of the list also covers a missing field.
QQuickItem* flickableAbove(QQuickItem* item) {
    for (QQuickItem* up = item ? item->parentItem() : nullptr; up; up = up->parentItem()) {
        if (up->inherits("QQuickFlickable"))
            return up;
    }
    return nullptr;
}

bool wholeInList(QQuickItem* item, QQuickItem* list) {
    // Mapped to the Flickable itself, not to its moving content, so the scroll offset is already
    // counted.
    const QRectF inList = item->mapRectToItem(list, item->boundingRect());
    return inList.top() >= 0 && inList.bottom() <= list->height();
}

// The list scrolled so that the field sits at its bottom edge, where a user typing at the foot of
// the window has it.
void toBottomEdge(QQuickItem* field, QQuickItem* list) {
    // With a list 600 high, contentY 100 and the field's bottom at 900, below is 300 and contentY
    // becomes 404, which leaves the bottom at 596, if the content reaches that far.
    const qreal below = field->mapRectToItem(list, field->boundingRect()).bottom() - list->height();
    const qreal contentY = list->property("contentY").toReal();
    // Zero when the content is shorter than the list, as std::clamp needs an upper bound no less
    // than its lower one.
    const qreal last = std::max(0.0, list->property("contentHeight").toReal() - list->height());
    list->setProperty("contentY", std::clamp(contentY + below + 4, 0.0, last));
}

QByteArray conversation(int messages) {
    QByteArray json = "[";
    for (int i = 0; i < messages; ++i)
        json += (i ? "," : "") + QByteArray(R"({"id":)") + QByteArray::number(i + 1) +
                R"(,"mine":true,"kind":"text","text":"Сообщение )" + QByteArray::number(i + 1) +
                R"(: стою у ворот, жду","at":"2026-12-15T09:00:00Z"})";
    return json + "]";
}

// The conversation's input stays in the window while the user sends one message after another:
// each new bubble above it would otherwise push it, caret and all, below the bottom edge.
TEST(InputInView, TheConversationInputStaysInViewAfterOwnSends) {
    const struct {
        const char* fixture;
        QByteArray messages;
    } cases[] = {
        {"requester/MyRequestScreenChosen", "/api/requests/7/messages"},
        {"helper/HelperChosen", "/api/requests/42/messages"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        ShownScreen shown(QString::fromLatin1(c.fixture));
        ASSERT_TRUE(shown.show());
        ASSERT_TRUE(shown.reveal("talkInputInput"));
        QQuickItem* field = shown.item("talkInput");
        QQuickItem* list = flickableAbove(field);
        ASSERT_TRUE(list);
        velmora::test::typeText(shown.window(), shown.item("talkInputInput"), QStringLiteral("x"));
        toBottomEdge(field, list);
        velmora::test::nextFrame(shown.window());
        // Proves the starting position, so a later failure comes from a send.
        ASSERT_TRUE(wholeInList(field, list));
        for (int sent = 1; sent <= 4; ++sent) {
            shown.harness.service.route("POST", c.messages, Answer::json(200, conversation(sent)));
            QTest::keyClick(shown.window(), Qt::Key_Return);
            // Bubbles count from 0 and messages from 1: the second send waits for talkBubble1.
            const QByteArray last = "talkBubble" + QByteArray::number(sent - 1);
            const QString text = QStringLiteral("Сообщение %1:").arg(sent);
            ASSERT_TRUE(velmora::test::runUntil([&] {
                const QQuickItem* bubble = shown.item(last.constData());
                return bubble && bubble->property("text").toString().startsWith(text);
            })) << sent;
            velmora::test::nextFrame(shown.window());
            EXPECT_TRUE(wholeInList(field, list)) << "after send " << sent;
            velmora::test::typeText(shown.window(), shown.item("talkInputInput"), QStringLiteral("x"));
        }
    }
}

}  // namespace
