#pragma once

#include <QtQml/qqmlregistration.h>
#include <QElapsedTimer>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>

namespace velmora::ui::components {

// A press is aimed at what the user saw under the pointer. When what lies under a still pointer moves
// or is replaced (a list grew above it, an answer swapped one button for another), a press that comes
// within a moment after is aimed at what was there before: it is not taken, nor its release. What
// the user moved themselves (the pointer, a scroll, a drag) is what they aim at, and holds nothing.
class PressGuard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow* window READ window WRITE setWindow NOTIFY windowChanged)
    // How long a change under the pointer holds presses back: about as long as a hand takes to stop
    // a press it has begun once the eye saw the change.
    Q_PROPERTY(int settleMs READ settleMs WRITE setSettleMs NOTIFY settleMsChanged)

public:
    using QObject::QObject;

    QQuickWindow* window() const { return window_; }
    void setWindow(QQuickWindow* window);
    int settleMs() const { return settleMs_; }
    void setSettleMs(int ms);

    // Whether a press at this place of the window would be taken now.
    Q_INVOKABLE bool takes(QPointF scenePoint) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void windowChanged();
    void settleMsChanged();

private:
    // What a press at the pointer's place would land on, and where it is drawn.
    struct UnderPointer {
        QPointF point;
        QPointer<QQuickItem> item;
        QRectF rect;
        bool operator==(const UnderPointer& other) const {
            return point == other.point && item == other.item && rect == other.rect;
        }
    };

    UnderPointer lookAt(QPointF scenePoint) const;
    bool listMoving(const QQuickItem* item) const;
    Q_SLOT void afterLayout();
    // True when the press is to be dropped.
    bool refuses(QPointF scenePoint);

    QPointer<QQuickWindow> window_;
    int settleMs_ = 300;
    UnderPointer seen_;
    QElapsedTimer changed_;       // since what lay under the pointer last changed by no doing of the user
    bool scrolledSince_ = false;  // a wheel turned since the last frame
    bool dropping_ = false;       // the press was dropped: so are its moves and release
};

}  // namespace velmora::ui::components
