#include "support/QuickWindow.h"

#include "support/EventLoop.h"
#include "support/HeldDisplay.h"

#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace velmora::test {

void drawOnTheDisplayWhenAsked() {
    if (!qEnvironmentVariableIsSet("VELMORA_TESTS_ON_DISPLAY") || !qEnvironmentVariableIsSet("DISPLAY"))
        return;
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The application connects next, and gives up at once on a display resetting as an earlier
    // test's last window left; held from here, the display cannot reset before it.
    static const HeldDisplay display;
}

bool mapsDraw() { return QGuiApplication::platformName() == u"xcb"; }

QQuickItem* findItem(QQuickItem* from, const QString& objectName) {
    if (from->objectName() == objectName)
        return from;
    for (QQuickItem* child : from->childItems()) {
        if (QQuickItem* found = findItem(child, objectName))
            return found;
    }
    return nullptr;
}

QQuickItem* findItem(QQuickWindow* window, const QString& objectName) {
    return findItem(window->contentItem(), objectName);
}

bool showWindow(QQuickWindow* window) {
    if (!window || !QTest::qWaitForWindowExposed(window, kPatienceMs))
        return false;
    return nextFrame(window);
}

bool activateWindow(QQuickWindow* window) {
    window->requestActivate();
    return QTest::qWaitForWindowActive(window, kPatienceMs);
}

// The render thread swaps the frame: a signal spy would be written from there, also after this wait
// has given up and the spy is gone, which corrupted the heap on loaded machines. The swap is queued
// to this thread instead, and one that comes after the wait reaches nothing.
bool nextFrame(QQuickWindow* window) {
    QEventLoop waiting;
    bool drawn = false;
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &waiting,
        [&] {
            drawn = true;
            waiting.quit();
        },
        Qt::QueuedConnection);
    QTimer::singleShot(kPatienceMs, &waiting, &QEventLoop::quit);
    window->update();
    waiting.exec();
    return drawn;
}

namespace {

// Where the item lies within the flickable's content.
QRectF placeIn(QQuickItem* flickable, QQuickItem* item) {
    auto* content = flickable->property("contentItem").value<QQuickItem*>();
    return item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
}

// Scrolls the flickable to show its content from `top`, within how far it can scroll: a list view's
// content starts above 0 by its header and its margins.
void scrollTo(QQuickItem* flickable, qreal top) {
    const qreal origin = flickable->property("originY").toReal();
    const qreal least = origin - flickable->property("topMargin").toReal();
    const qreal most = origin + flickable->property("contentHeight").toReal() +
                       flickable->property("bottomMargin").toReal() - flickable->height();
    flickable->setProperty("contentY", std::clamp(top, least, std::max(least, most)));
}

// Scrolls every flickable around the item just far enough to show it, as a user does before a tap.
void bringIntoView(QQuickItem* item) {
    for (QQuickItem* around = item->parentItem(); around; around = around->parentItem()) {
        if (!around->inherits("QQuickFlickable"))
            continue;
        const QRectF shape = placeIn(around, item);
        qreal top = around->property("contentY").toReal();
        if (shape.bottom() > top + around->height())
            top = shape.bottom() - around->height();
        scrollTo(around, std::min(top, shape.top()));
    }
}

}  // namespace

void scrollIntoView(QQuickItem* item) {
    for (QQuickItem* list = item->parentItem(); list; list = list->parentItem()) {
        if (list->inherits("QQuickFlickable")) {
            scrollTo(list, placeIn(list, item).top() - 8);
            return;
        }
    }
}

bool pressTakenAt(QQuickWindow* window, QPointF scenePoint) {
    const QObject* guard = window->findChild<QObject*>(QStringLiteral("pressGuard"));
    return !guard || runUntil([&] {
        bool taken = true;
        QMetaObject::invokeMethod(const_cast<QObject*>(guard), "takes", Q_RETURN_ARG(bool, taken),
                                  Q_ARG(QPointF, scenePoint));
        return taken;
    });
}

void click(QQuickWindow* window, QQuickItem* item) {
    bringIntoView(item);
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    pressTakenAt(window, centre.toPoint());
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}

void typeText(QQuickWindow* window, QQuickItem* item, const QString& text) {
    item->forceActiveFocus();
    for (const QChar c : text)
        typeCharacter(window, c);
}

void typeCharacter(QQuickWindow* window, QChar c) {
    if (c.unicode() < 0x80)
        QTest::keyClick(static_cast<QWindow*>(window), char(c.unicode()));
    else  // no key of a Latin keyboard: the key event carries the character as its text
        QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

bool saveScreenshot(QQuickWindow* window, const QString& dir, const QString& name) {
    const QImage image = window->grabWindow();
    return !image.isNull() && QDir().mkpath(dir) && image.save(dir + u'/' + name + QStringLiteral(".png"));
}

}  // namespace velmora::test
