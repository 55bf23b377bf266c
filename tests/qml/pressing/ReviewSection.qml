import QtQuick
import QtQuick.Layouts
import Velmora

ColumnLayout {
    id: probe
    objectName: "probe"
    property list<string> log
    ReviewSection {
        onSend: (score, comment) => probe.log.push(score + " " + comment)
    }
}
