/*
 * Holds the arithmetic of the wheels as plain functions without state, and the time texts that
 * Durations passes on to QML.
 */
#include "ui/components/Wheels.h"

#include "ui/components/Numbers.h"

#include <algorithm>
#include <cmath>

namespace velmora::ui::components {

namespace {

// Two digits at least, however many hours there are: pad2 only takes 32-bit values.
QString padded(qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}  // namespace

// For example, 3725 seconds give 1 hour, 2 minutes and 5 seconds, "01:02:05".
QString formatHms(qint64 seconds) {
    const qint64 s = std::max<qint64>(seconds, 0);
    const qint64 h = s / 3600;
    const qint64 m = (s - h * 3600) / 60;
    return padded(h) + u':' + padded(m) + u':' + padded(s % 60);
}

namespace wheel {

// Subtracts in 64 bits so that a far-off value cannot overflow before it is clamped. The count
// must be at least 1.
int startRow(int value, int first, int count) { return int(std::clamp<qint64>(qint64(value) - first, 0, count - 1)); }

int centredRow(qreal scrolled, qreal rowHeight) {
    const qreal clamped = std::max<qreal>(scrolled, 0);
    const int row = int(std::floor(clamped / rowHeight));
    // With rows of 40 pixels, a scroll of 60 stays on row 1 and 61 moves to row 2.
    return clamped - row * rowHeight > rowHeight * 0.5 ? row + 1 : row;
}

std::optional<int> restingReport(int row, int first, int count, int value) {
    const int v = first + std::clamp(row, 0, count - 1);
    if (v == value)
        return std::nullopt;
    return v;
}

Turn turn(int row, int count, int unturned, int angleDelta) {
    constexpr int kNotch = 120;
    const int total = unturned + angleDelta;
    // Division truncates toward zero, so the remainder keeps the turn's direction: 90 carried plus
    // 60 makes one notch and leaves 30, while -130 makes -1 and leaves -10.
    const int notches = total / kNotch;
    return {std::clamp(row - notches, 0, count - 1), total - notches * kNotch};
}

}  // namespace wheel

namespace minuteWheel {

int rowOf(int minutes) { return minutes / kStep; }

int minutesOf(int row) { return row * kStep; }

}  // namespace minuteWheel

QString Durations::formatHms(qint64 seconds) { return components::formatHms(seconds); }

QString Durations::pad2(int value) { return components::pad2(value); }

}  // namespace velmora::ui::components
