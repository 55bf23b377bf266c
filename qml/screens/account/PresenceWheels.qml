import QtQuick
import Velmora

// The presence block's duration wheels, over the section's hours and minutes.
DurationWheels {
    id: wheels
    required property LocationSectionModel section

    objectName: "durationWheels"
    hours: wheels.section.hours
    minutes: wheels.section.minutes
    onPicked: (h, m) => wheels.section.setDuration(h, m)
}
