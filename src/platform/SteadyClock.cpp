/*
 * Counts milliseconds on one monotonic timer, started by the first call and shared by later ones.
 */
#include "platform/SteadyClock.h"

#include <QElapsedTimer>

namespace velmora::platform {

qint64 steadyClockMs() {
    static const QElapsedTimer started = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return started.elapsed();
}

}  // namespace velmora::platform
