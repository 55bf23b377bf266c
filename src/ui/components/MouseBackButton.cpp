/*
 * Filters the events of one window at a time and turns the back button's release into a signal.
 */
#include "ui/components/MouseBackButton.h"

#include <QMouseEvent>

namespace velmora::ui::components {

void MouseBackButton::setWindow(QQuickWindow* window) {
    if (window_ == window)
        return;
    if (window_)
        window_->removeEventFilter(this);
    window_ = window;
    if (window_)
        window_->installEventFilter(this);
    Q_EMIT windowChanged();
}

bool MouseBackButton::eventFilter(QObject*, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
        return false;
    if (static_cast<QMouseEvent*>(event)->button() != Qt::BackButton)
        return false;
    if (type == QEvent::MouseButtonRelease)
        Q_EMIT clicked();
    // Press and double click are swallowed as well, so no item sees half a click; a quick second
    // click still signals on its own release.
    return true;
}

}  // namespace velmora::ui::components
