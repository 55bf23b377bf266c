#include "app/WindowActivation.h"

#include <QGuiApplication>
#include <QWindow>

namespace velmora::app {

void bringForward(QWindow* window, const QString& activationToken) {
    if (!window)
        return;
    // Qt's Wayland plugin hands this token to the compositor at the next activation request and then
    // forgets it; the X plugin reads its startup token only when the process starts.
    if (!activationToken.isEmpty() && QGuiApplication::platformName().startsWith(u"wayland"))
        qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    if (window->windowStates() & Qt::WindowMinimized)
        window->showNormal();
    else
        window->show();
    window->raise();
    window->requestActivate();
}

}  // namespace velmora::app
