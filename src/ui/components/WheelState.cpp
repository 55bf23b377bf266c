/*
 * Keeps a number wheel's range, value and partial mouse turn, and leaves the row arithmetic to the
 * functions in wheel.
 */
#include "ui/components/WheelState.h"

#include "ui/components/Wheels.h"

namespace velmora::ui::components {

int WheelState::centredRow(qreal scrolled, qreal rowHeight) const {
    return std::min(wheel::centredRow(scrolled, rowHeight), count() - 1);
}

void WheelState::settle(int row) {
    if (const auto reported = wheel::restingReport(row, first_, count(), value_))
        Q_EMIT report(*reported);
}

int WheelState::turned(int row, int angleDelta) {
    const wheel::Turn turn = wheel::turn(row, count(), unturned_, angleDelta);
    // Saved for the next call, so that small turns add up to a notch.
    unturned_ = turn.unturned;
    return turn.row;
}

void WheelState::componentComplete() {
    // Waits for completion because QML has set first, last and value by then.
    startRow_ = wheel::startRow(value_, first_, count());
    Q_EMIT started();
}

}  // namespace velmora::ui::components
