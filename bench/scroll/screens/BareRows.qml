import QtQuick
import Velmora

// The baseline: a bare list of `rows` rows, one text each.
QtObject {
    id: bare
    property int rows: 100

    property Component screen: ListView {
        objectName: "bareList"
        clip: true
        model: bare.rows
        delegate: Text {
            required property int index
            width: ListView.view.width
            padding: 12
            text: "Строка " + index
        }
    }
}
