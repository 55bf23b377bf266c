#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QtGlobal>

#include <optional>

namespace velmora::ui::components {

// "HH:MM:SS" of a number of seconds; hours take as many digits as they need, negative gives zero.
QString formatHms(qint64 seconds);

// The rows of a number wheel over first..first+count-1, row i standing for first + i.
namespace wheel {

// The row a wheel first shows centred: the value's row, or the nearer end for a value outside.
int startRow(int value, int first, int count);
// The centred row for a list scrolled `scrolled` pixels past the first row's centred position:
// a row stays centred up to and including half a row of scrolling.
int centredRow(qreal scrolled, qreal rowHeight);
// What a wheel reports when its scrolling comes to rest on `row`: the row's value, kept inside the
// range, unless it is the value the caller already has.
std::optional<int> restingReport(int row, int first, int count, int value);

// A turn of the mouse wheel by `angleDelta` eighths of a degree from `row`: one row a notch of 120,
// forward to the row before, kept inside the rows; `unturned` carries what a touchpad's small steps
// have not yet made a notch of from one turn to the next.
struct Turn {
    int row = 0;
    int unturned = 0;
};
Turn turn(int row, int count, int unturned, int angleDelta);

}  // namespace wheel

// The duration picker's minute wheel, in steps of five: a minute count between steps shows the
// step below it.
namespace minuteWheel {
inline constexpr int kStep = 5;
inline constexpr int kRows = 12;
int rowOf(int minutes);
int minutesOf(int row);
}  // namespace minuteWheel

// The wheels' texts and the minute wheel's steps for QML.
class Durations : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int minuteStep READ minuteStep CONSTANT)

public:
    using QObject::QObject;

    Q_INVOKABLE static QString formatHms(qint64 seconds);
    Q_INVOKABLE static QString pad2(int value);
    Q_INVOKABLE static int minuteRow(int minutes) { return minuteWheel::rowOf(minutes); }
    Q_INVOKABLE static int minutesOfRow(int row) { return minuteWheel::minutesOf(row); }
    static int minuteStep() { return minuteWheel::kStep; }
};

}  // namespace velmora::ui::components
