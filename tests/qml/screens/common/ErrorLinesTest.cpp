#include <gtest/gtest.h>

#include <QQuickItem>

#include "qml/ScreenFixture.h"
#include "support/EventLoop.h"
#include "support/QuickWindow.h"

namespace {

using velmora::test::ShownScreen;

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
    const char* field = nullptr;  // typed into first, where the button waits for an input
    const char* typed = nullptr;
};

// A press that fails the same way twice: the second failure has the text already shown, and still
// brings the line back into view from wherever the user has scrolled meanwhile.
TEST(ErrorLines, TheSameFailureTwiceIsBroughtIntoViewBothTimes) {
    const FailingPress cases[] = {
        {"account/ProfileScreenProForm", "POST", "/api/me/pro", "proSend", "proError"},
        {"helper/HelperChosen", "POST", "/api/requests/42/confirm-code", "confirmCode", "error", "meetCodeInput", "34"},
        {"requester/MyRequestScreenOpen", "POST", "/api/requests/7/extend", "myExtend", "error"},
    };
    for (const FailingPress& c : cases) {
        SCOPED_TRACE(c.fixture);
        ShownScreen shown(QString::fromLatin1(c.fixture));
        ASSERT_TRUE(shown.window()) << shown.error().toStdString();
        ASSERT_TRUE(shown.show());
        ASSERT_TRUE(velmora::test::runUntil([&] { return shown.visible(c.button); }));
        shown.driver.answer(QString::fromLatin1(c.method), QString::fromLatin1(c.path), 409,
                            QStringLiteral(R"({"error":"refused","message":"Сервис отказал"})"));
        if (c.field)
            velmora::test::typeText(shown.window(), shown.item(c.field), QString::fromUtf8(c.typed));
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
            const auto refusalInView = [&] {
                return line->property("failures").toInt() > before &&
                       line->property("text").toString() == QStringLiteral("Сервис отказал") && inView(line, list);
            };
            ASSERT_TRUE(velmora::test::runUntil(refusalInView))
                << "failures " << line->property("failures").toInt() << " after " << before << ", in view "
                << inView(line, list) << ", list at " << list->property("contentY").toReal();
            scrollAwayFrom(line, list);
            ASSERT_TRUE(velmora::test::runUntil([&] { return !inView(line, list); }))
                << "the screen is too short to hide its error line";
        }
    }
}

// A refusal whose message is taller than the list: the line shows from its start and settles there,
// so the user can scroll on through it, instead of the list jumping between its two ends every frame.
TEST(ErrorLines, ALineTallerThanItsListShowsFromItsStartAndSettles) {
    ShownScreen shown(QStringLiteral("requester/MyRequestScreenOpen"));
    ASSERT_TRUE(shown.window()) << shown.error().toStdString();
    ASSERT_TRUE(shown.show());
    ASSERT_TRUE(velmora::test::runUntil([&] { return shown.visible("myExtend"); }));
    QString message;
    while (message.size() < 1900)
        message += QStringLiteral("Сервис отказал ");
    shown.driver.answer(QStringLiteral("POST"), QStringLiteral("/api/requests/7/extend"), 409,
                        QStringLiteral(R"({"error":"refused","message":"%1"})").arg(message));
    QQuickItem* line = shown.item("error");
    ASSERT_TRUE(line);
    QQuickItem* list = listOf(line);
    ASSERT_TRUE(list);
    // The longest message a line shows fits a full-height window: a shorter one holds less of it.
    const qreal fullHeight = list->height();
    shown.window()->resize(shown.window()->width(), shown.window()->height() / 2);
    ASSERT_TRUE(velmora::test::runUntil([&] { return list->height() < fullHeight; }));
    QMetaObject::invokeMethod(shown.item("myExtend"), "clicked");
    const auto startShownAndSettled = [&] {
        const qreal top = line->mapRectToItem(list, line->boundingRect()).top();
        return line->height() > list->height() && line->property("framesToSettle").toInt() == 0 && top >= 0 &&
               top < list->height() / 2;
    };
    ASSERT_TRUE(velmora::test::runUntil(startShownAndSettled))
        << "line " << line->height() << " high in a list " << list->height() << " high, at "
        << list->property("contentY").toReal() << ", settling " << line->property("framesToSettle").toInt();
}

}  // namespace
