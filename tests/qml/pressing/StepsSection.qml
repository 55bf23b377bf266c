import QtQuick
import QtQuick.Layouts
import Velmora

ColumnLayout {
    objectName: "probe"
    StepsSection {
        title: "Шаги"
        steps: ["а", "б", "в", "г", "д"]
    }
}
