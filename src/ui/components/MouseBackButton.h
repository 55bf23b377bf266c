#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>

namespace velmora::ui::components {

// The mouse's back button anywhere in the window, a map's page included: the web view under the
// pointer takes every button for its page, which has no history to go back in, so the window
// hears the button before any item does.
class MouseBackButton : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)

public:
    using QObject::QObject;

    QQuickWindow* window() const { return window_; }
    void setWindow(QQuickWindow* window);

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void windowChanged();
    // The button was pressed and let go.
    void clicked();

private:
    QPointer<QQuickWindow> window_;
};

}  // namespace velmora::ui::components
