#pragma once

#include <QString>

class QWindow;

namespace velmora::app {

// Brings the window in front of the others, as a phone opens the app: the user asked for it from
// outside (a notification's tap, a link handed over by a later start). With the desktop's token
// the compositor lets the window take the focus; without one the window asks for it itself, which a
// desktop guarding against focus theft may answer by only marking the window as wanting attention.
void bringForward(QWindow* window, const QString& activationToken);

}  // namespace velmora::app
