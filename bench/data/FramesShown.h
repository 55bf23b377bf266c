#pragma once

#include "support/Latencies.h"

#include <QObject>
#include <QQuickWindow>

#include <functional>
#include <mutex>

namespace velmora::bench {

// Tells when the window's changes reached the screen. A change marked on the GUI thread before a
// frame's polish is laid out in that frame and handed to the render thread at its synchronisation, so
// the frame's swap is when the change was on the screen.
class FramesShown : public QObject {
public:
    // `shown(upTo, at)` runs on the GUI thread: every change marked up to `upTo` was in the frame
    // swapped at `at`.
    FramesShown(QQuickWindow& window, std::function<void(int upTo, Clock::time_point at)> shown);

    // The scene holds change `number` from now on; the numbers grow.
    void mark(int number);

private:
    void synchronizing();
    void swapped();

    std::function<void(int, Clock::time_point)> shown_;
    std::mutex mutex_;
    int marked_ = 0;   // written on the GUI thread, read on the render thread
    int inFrame_ = 0;  // the render thread's own from here on
    int told_ = 0;
};

}  // namespace velmora::bench
