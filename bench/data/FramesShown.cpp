/*
 * Carries the newest marked number through a frame: marked on the GUI thread, copied at
 * synchronisation, reported back to the GUI thread after the swap.
 */
#include "data/FramesShown.h"

#include <QMetaObject>

namespace velmora::bench {

FramesShown::FramesShown(QQuickWindow& window, std::function<void(int, Clock::time_point)> shown)
    : shown_(std::move(shown)) {
    // On the render thread, while the GUI thread waits for the synchronisation.
    connect(&window, &QQuickWindow::beforeSynchronizing, this, &FramesShown::synchronizing, Qt::DirectConnection);
    connect(&window, &QQuickWindow::frameSwapped, this, &FramesShown::swapped, Qt::DirectConnection);
}

void FramesShown::mark(int number) {
    const std::lock_guard lock(mutex_);
    marked_ = number;
}

void FramesShown::synchronizing() {
    const std::lock_guard lock(mutex_);
    inFrame_ = marked_;
}

void FramesShown::swapped() {
    const Clock::time_point now = Clock::now();
    // Frames without a new mark are not reported. Marks 4 and 5 made before one synchronisation
    // give a single report, up to 5.
    if (inFrame_ <= told_)
        return;
    told_ = inFrame_;
    QMetaObject::invokeMethod(
        this, [this, upTo = told_, now] { shown_(upTo, now); }, Qt::QueuedConnection);
}

}  // namespace velmora::bench
