#pragma once

#include <QQuickItem>
#include <QQuickWindow>
#include <QString>

namespace velmora::test {

// Driving a Qt Quick window as a user would, for the QML harness and the window tests.

// The maps' web views draw with OpenGL, which the offscreen platform the tests default to lacks: a
// test program run with VELMORA_TESTS_ON_DISPLAY where there is a display draws on it instead (its
// CTest entry holds the display's lock, so that no other window covers its pixels or takes its
// presses). Called before the application is made; the display is held until the program ends.
void drawOnTheDisplayWhenAsked();
// Whether windows draw on the test display, where a map's page draws.
bool mapsDraw();

// Searched through the visual tree: what a Loader or a popup shows is not a QObject child of the
// window. The first item of that name in depth-first order, or null.
QQuickItem* findItem(QQuickItem* from, const QString& objectName);
QQuickItem* findItem(QQuickWindow* window, const QString& objectName);

// Waits until the window is on screen with a frame drawn.
bool showWindow(QQuickWindow* window);

// Asks for the keyboard and waits until the window has it: keys go to the window that has the
// focus, and an earlier test's window may have left it elsewhere.
bool activateWindow(QQuickWindow* window);

// Waits until the window has drawn one more frame, so that items just made or moved have been
// laid out where a press will look for them; false when none came.
bool nextFrame(QQuickWindow* window);

// Scrolls the list (Flickable) the item sits in so that the item is near its top; nothing when it
// sits in none.
void scrollIntoView(QQuickItem* item);

// Waits until the window would take a press at this place: a user who saw what lies under a still
// pointer change presses again only after a moment. False when it would not within the patience.
bool pressTakenAt(QQuickWindow* window, QPointF scenePoint);

// A left click in the middle of the item, once it is scrolled into view and would be taken.
void click(QQuickWindow* window, QQuickItem* item);

// Focuses the item and types the text key by key (characters beyond ASCII as the keys' text).
void typeText(QQuickWindow* window, QQuickItem* item, const QString& text);
// One key of that typing, to whatever has the focus.
void typeCharacter(QQuickWindow* window, QChar c);

// Saves the window's picture as <dir>/<name>.png, making the folder when needed.
bool saveScreenshot(QQuickWindow* window, const QString& dir, const QString& name);

}  // namespace velmora::test
