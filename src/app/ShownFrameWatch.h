#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickWindow>

#include <atomic>
#include <functional>

namespace velmora::app {

// Tells, once, that a frame of the window in which `shown` held has reached the screen: for timing
// the client's start-up to its first real picture. `shown` is asked on the GUI thread before each
// frame is prepared; the frame prepared after it first holds is the one waited for, so with the
// threaded render loop a swap of an earlier frame is never taken for it.
class ShownFrameWatch : public QObject {
    Q_OBJECT

public:
    ShownFrameWatch(QQuickWindow* window, std::function<bool()> shown, std::function<void()> swapped,
                    QObject* parent = nullptr);

private:
    void beforeFrame();
    void afterSync();
    void afterSwap();

    QPointer<QQuickWindow> window_;
    std::function<bool()> shown_;
    std::function<void()> swapped_;
    // Set on the GUI thread, read on the render thread while the GUI thread waits for the sync.
    std::atomic<bool> armed_ = false;
    std::atomic<bool> synced_ = false;
    std::atomic<bool> told_ = false;
};

}  // namespace velmora::app
