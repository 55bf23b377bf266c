#include "support/QuickWindow.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace velmora::test {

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
    if (!window || !QTest::qWaitForWindowExposed(window))
        return false;
    QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
    window->update();
    swapped.wait(2000);
    return true;
}

void scrollIntoView(QQuickItem* item) {
    for (QQuickItem* list = item->parentItem(); list; list = list->parentItem()) {
        if (list->metaObject()->indexOfProperty("contentY") < 0)
            continue;
        auto* content = list->property("contentItem").value<QQuickItem*>();
        const qreal top = item->mapToItem(content, QPointF(0, 0)).y();
        const qreal bottom = list->property("contentHeight").toReal() - list->height();
        list->setProperty("contentY", std::clamp(top - 8, 0.0, std::max(0.0, bottom)));
        return;
    }
}

void click(QQuickWindow* window, QQuickItem* item) {
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
}

void typeText(QQuickWindow* window, QQuickItem* item, const QString& text) {
    item->forceActiveFocus();
    for (const char c : text.toLatin1())
        QTest::keyClick(static_cast<QWindow*>(window), c);
}

bool saveScreenshot(QQuickWindow* window, const QString& dir, const QString& name) {
    const QImage image = window->grabWindow();
    return !image.isNull() && QDir().mkpath(dir) && image.save(dir + u'/' + name + QStringLiteral(".png"));
}

}  // namespace velmora::test
