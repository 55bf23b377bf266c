#include "app/ShownFrameWatch.h"

#include <QMetaObject>

namespace velmora::app {

ShownFrameWatch::ShownFrameWatch(QQuickWindow* window, std::function<bool()> shown, std::function<void()> swapped,
                                 QObject* parent)
    : QObject(parent), window_(window), shown_(std::move(shown)), swapped_(std::move(swapped)) {
    connect(window, &QQuickWindow::afterAnimating, this, &ShownFrameWatch::beforeFrame);
    // On the render thread, in the order the frames go through it.
    connect(window, &QQuickWindow::afterSynchronizing, this, &ShownFrameWatch::afterSync, Qt::DirectConnection);
    connect(window, &QQuickWindow::frameSwapped, this, &ShownFrameWatch::afterSwap, Qt::DirectConnection);
}

void ShownFrameWatch::beforeFrame() {
    if (armed_ || !shown_())
        return;
    armed_ = true;
    // The frame being prepared may need no other change to be drawn.
    window_->update();
}

void ShownFrameWatch::afterSync() {
    if (armed_)
        synced_ = true;
}

void ShownFrameWatch::afterSwap() {
    if (!synced_ || told_.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this, [this] { swapped_(); }, Qt::QueuedConnection);
}

}  // namespace velmora::app
