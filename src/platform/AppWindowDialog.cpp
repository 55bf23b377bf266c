/*
 * Finds the app's window and ties a dialog to it. belongToAppWindow makes the dialog's native
 * window a transient child of what appWindow returns, and leaves an event filter to centre it on
 * showing.
 */
#include "platform/AppWindowDialog.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace velmora::platform {
namespace {

QWindow* topOf(QWindow* window) {
    while (window && window->transientParent())
        window = window->transientParent();
    return window;
}

// Centres the dialog on its window once its size is known: a dialog takes its size when it shows.
class CentreOnShow final : public QObject {
public:
    // The dialog is the filter's parent and frees it; the owner is only watched, as it may be gone
    // before the dialog shows.
    CentreOnShow(QWidget* dialog, QWindow* owner) : QObject(dialog), owner_(owner) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && owner_)
            dialog->move(owner_->geometry().center() - QPoint(dialog->width() / 2, dialog->height() / 2));
        return false;
    }

private:
    QPointer<QWindow> owner_;
};

}  // namespace

QWindow* appWindow() {
    if (QWindow* focused = topOf(QGuiApplication::focusWindow()))
        return focused;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && !window->transientParent() && window->type() == Qt::Window)
            return window;
    }
    return nullptr;
}

void belongToAppWindow(QWidget* dialog) {
    dialog->setWindowModality(Qt::WindowModal);
    QWindow* owner = appWindow();
    if (!owner)
        return;
    // winId() forces the native window into being; until then windowHandle() can be null.
    dialog->winId();
    dialog->windowHandle()->setTransientParent(owner);
    dialog->installEventFilter(new CentreOnShow(dialog, owner));
}

}  // namespace velmora::platform
