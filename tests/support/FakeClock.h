#pragma once

#include "async/Sleep.h"

#include <QObject>

namespace velmora::test {

// Time that moves only when the test says so. Its sleeps are cancellable like real delays, so a
// cancelled debounce never wakes.
class FakeClock : public QObject {
    Q_OBJECT

public:
    async::Sleep sleep();
    // Moves time on and wakes every sleep whose end has come, in the order they end.
    void advance(int ms);
    qint64 now() const { return now_; }

Q_SIGNALS:
    void advanced();

private:
    QCoro::Task<> sleepUntil(qint64 end);

    qint64 now_ = 0;
};

}  // namespace velmora::test
