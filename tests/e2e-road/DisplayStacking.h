#pragma once

class QWindow;

namespace velmora::test {

// Whether the window is drawn over every other shown window of the X display, as a user sees it in
// front. The stacking order, not the keyboard focus: a display without a window manager stacks
// windows as their clients ask, but it hands the focus only to the client that last had input.
bool isFrontmost(const QWindow* window);
// Whether the display sends the keyboard to the window now. Qt learns that a window lost it only a
// moment later (400 ms on X), and until then QWindow::isActive() still says yes.
bool holdsKeyboard(const QWindow* window);

}  // namespace velmora::test
