import QtQuick
import QtQuick.Layouts
import Velmora

// Hours (0 to 23) and minutes (in steps of five) on two wheels. A minute count between steps
// shows the step below it and is kept until the minute wheel is turned.
//   hours, minutes: the caller's duration; picked(hours, minutes): whenever one wheel reports,
//   with the other part unchanged.
RowLayout {
    id: duration
    property int hours: 0
    property int minutes: 0
    signal picked(int hours, int minutes)

    Layout.fillWidth: true
    spacing: 0

    Item {
        Layout.fillWidth: true
    }
    NumberWheel {
        objectName: "hoursWheel"
        first: 0
        last: 23
        value: duration.hours
        onReport: value => duration.picked(value, duration.minutes)
    }
    VText {
        Layout.leftMargin: 4
        Layout.rightMargin: 4
        text: ":"
        typeStyle: Theme.type.wheelCentre
        color: Theme.colors.onSurface
    }
    NumberWheel {
        objectName: "minutesWheel"
        first: 0
        last: 11
        value: Durations.minuteRow(duration.minutes)
        step: Durations.minuteStep
        onReport: row => duration.picked(duration.hours, Durations.minutesOfRow(row))
    }
    Item {
        Layout.fillWidth: true
    }
}
