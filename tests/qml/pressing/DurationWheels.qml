import QtQuick
import QtQuick.Layouts
import Velmora

// Duration wheels at 2 h 7 min, each pick logged as "hours:minutes".
ColumnLayout {
    id: probe
    objectName: "probe"
    property list<string> log
    property int hours: 2
    property int minutes: 7
    DurationWheels {
        hours: probe.hours
        minutes: probe.minutes
        onPicked: (h, m) => {
            probe.hours = h
            probe.minutes = m
            probe.log.push(h + ":" + m)
        }
    }
}
