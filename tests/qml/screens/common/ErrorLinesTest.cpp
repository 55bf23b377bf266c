#include <gtest/gtest.h>

#include <QQuickItem>

#include <functional>

#include "qml/ScreenFixture.h"
#include "support/EventLoop.h"

namespace {

using velmora::test::ShownScreen;

// What a user would wait for on a loaded machine.
constexpr int kPatienceMs = 30000;

QQuickItem* listOf(QQuickItem* item) {
    for (QQuickItem* up = item ? item->parentItem() : nullptr; up; up = up->parentItem()) {
        if (up->inherits("QQuickFlickable"))
            return up;
    }
    return nullptr;
}

// Whole inside the list's visible part, as a user would read it.
bool inView(QQuickItem* line, QQuickItem* list) {
    if (!line->isVisible() || line->height() <= 0)
        return false;
    const QRectF inList = line->mapRectToItem(list, line->boundingRect());
    return inList.top() >= 0 && inList.bottom() <= list->height();
}

// To the end of the list farther from the line.
void scrollAwayFrom(QQuickItem* line, QQuickItem* list) {
    auto* content = list->property("contentItem").value<QQuickItem*>();
    const qreal top = line->mapToItem(content, QPointF()).y();
    const qreal height = list->property("contentHeight").toReal();
    list->setProperty("contentY", top > height / 2 ? 0.0 : std::max(0.0, height - list->height()));
}

struct FailingPress {
    const char* fixture;
    const char* method;
    const char* path;
    const char* button;
    const char* line;
    // What the user does before the press, when it needs more than the fixture shows.
    std::function<void(const ShownScreen&)> prepare = {};
};

// A press that fails the same way twice: the second failure has the text already shown, and still
// brings the line back into view from wherever the user has scrolled meanwhile.
TEST(ErrorLines, TheSameFailureTwiceIsBroughtIntoViewBothTimes) {
    const FailingPress cases[] = {
        {"helper/HelperChosen", "POST", "/api/requests/42/confirm-code", "confirmCode", "error",
         [](const ShownScreen& shown) {
             QMetaObject::invokeMethod(shown.item("meetCode"), "edited", Q_ARG(QString, QStringLiteral("1234")));
         }},
        {"helper/HelperChosen", "POST", "/api/requests/42/messages", "talkSend", "talkError",
         [](const ShownScreen& shown) {
             QMetaObject::invokeMethod(shown.item("talkInput"), "edited", Q_ARG(QString, QStringLiteral("Подъезжаю")));
         }},
        {"requester/MyRequestScreenOpen", "GET", "/api/requests/7/share", "myShare", "error"},
        {"account/ProfileScreenProForm", "POST", "/api/me/pro", "proSend", "proError"},
    };
    for (const FailingPress& c : cases) {
        SCOPED_TRACE(c.fixture);
        ShownScreen shown(QString::fromLatin1(c.fixture));
        ASSERT_TRUE(shown.window()) << shown.error().toStdString();
        ASSERT_TRUE(shown.show());
        ASSERT_TRUE(velmora::test::runUntil([&] { return shown.visible(c.button); }, kPatienceMs));
        if (c.prepare)
            c.prepare(shown);
        shown.driver.answer(QString::fromLatin1(c.method), QString::fromLatin1(c.path), 409,
                            QStringLiteral(R"({"error":"refused","message":"Сервис отказал"})"));
        QQuickItem* button = shown.item(c.button);
        QQuickItem* line = shown.item(c.line);
        ASSERT_TRUE(button && line);
        QQuickItem* list = listOf(line);
        ASSERT_TRUE(list);

        for (int press = 1; press <= 2; ++press) {
            SCOPED_TRACE(press);
            const int before = line->property("failures").toInt();
            // Pressed through its signal: the button may be scrolled out of reach of a click.
            QMetaObject::invokeMethod(button, "clicked");
            ASSERT_TRUE(velmora::test::runUntil(
                [&] { return line->property("failures").toInt() > before && inView(line, list); }, kPatienceMs));
            EXPECT_EQ(line->property("text").toString(), QStringLiteral("Сервис отказал"));
            scrollAwayFrom(line, list);
            ASSERT_TRUE(velmora::test::runUntil([&] { return !inView(line, list); }, kPatienceMs))
                << "the screen is too short to hide its error line";
        }
    }
}

}  // namespace
