import QtQuick
import Velmora

// The caller keeps the selection and feeds each pick back.
Item {
    id: probe
    objectName: "probe"
    property list<string> log
    property string selected: "flat_tire"
    implicitHeight: 480
    FailurePicker {
        objectName: "picker"
        width: parent.width
        knowledge: sampleKnowledge
        selected: probe.selected
        vehicleType: "car"
        extra: sampleExtras
        onPicked: code => {
            probe.log.push(String(code))
            probe.selected = code
        }
    }
}
