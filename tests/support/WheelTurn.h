#pragma once

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QWheelEvent>

namespace velmora::test {

// The middle of an item in its window.
inline QPointF middleOf(const QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

// A turn of the mouse wheel over a point of the window, as the desktop sends it: `angleDelta` eighths
// of a degree, 120 a notch, negative towards the user; `afterMs` after the test's last mouse event, a
// pause by default, a notch of one spin of the wheel when short.
inline void turnWheel(QQuickWindow* window, QPointF at, int angleDelta, Qt::KeyboardModifiers modifiers = {},
                      int afterMs = 1000) {
    QWheelEvent turn(at, window->mapToGlobal(at), QPoint(), QPoint(0, angleDelta), Qt::NoButton, modifiers,
                     Qt::NoScrollPhase, false);
    // After the test's last mouse event, as a desktop's events come: a scrolling view drops a turn
    // older than the press it saw last, and tells a new turn from the rest of one by the time between.
    QTest::lastMouseTimestamp += afterMs;
    turn.setTimestamp(ulong(QTest::lastMouseTimestamp));
    QCoreApplication::sendEvent(window, &turn);
}

// The pointer moved to a point of the window, no button held.
inline void movePointer(QQuickWindow* window, QPointF at) {
    QMouseEvent move(QEvent::MouseMove, at, window->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    move.setTimestamp(ulong(++QTest::lastMouseTimestamp));
    QCoreApplication::sendEvent(window, &move);
}

}  // namespace velmora::test
