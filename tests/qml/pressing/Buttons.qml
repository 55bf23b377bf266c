import QtQuick
import QtQuick.Layouts
import Velmora

ColumnLayout {
    objectName: "probe"
    property list<string> log
    PrimaryButton { objectName: "disabled"; text: "Недоступно"; enabled: false; onClicked: parent.log.push("disabled") }
    PrimaryButton { objectName: "enabled"; text: "Доступно"; onClicked: parent.log.push("enabled") }
}
