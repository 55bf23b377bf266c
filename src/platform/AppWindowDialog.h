#pragma once

class QWidget;
class QWindow;

namespace velmora::platform {

// The window the user works in: the focused window's own top-level window, else the first shown
// top-level window that belongs to no other; none before the app shows one.
QWindow* appWindow();

// Makes a dialog about to be shown belong to the app's window, as a phone's sheets belong to the app:
// above it, modal to it alone and centred on it when it shows. A dialog left on its own opens in the
// middle of the screen, over another program's window, and one click on the app hides it behind the
// window that still takes input.
void belongToAppWindow(QWidget* dialog);

}  // namespace velmora::platform
