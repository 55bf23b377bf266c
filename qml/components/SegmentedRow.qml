pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// A row of joined choices, one of them selected; reports the index pressed.
Rectangle {
    id: row
    property list<string> options
    property int selectedIndex: -1
    signal select(int index)

    Layout.fillWidth: true
    implicitHeight: 40
    implicitWidth: segments.implicitWidth
    radius: height / 2
    color: "transparent"
    border.width: 1
    border.color: Theme.colors.outline

    RowLayout {
        id: segments
        anchors.fill: parent
        spacing: 0

        Repeater {
            model: row.options
            AbstractButton {
                id: segment
                required property int index
                required property string modelData
                readonly property bool selected: index === row.selectedIndex
                objectName: "segment" + index
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                // A press leaves the keyboard with the field being typed in, as a touch on a phone does.
                focusPolicy: Qt.NoFocus
                text: modelData
                onClicked: row.select(index)

                background: Item {
                    // Selected end segments keep the row's rounded outer corners.
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 1
                        visible: segment.selected
                        radius: segment.index === 0 || segment.index === row.options.length - 1 ? height / 2 : 0
                        color: Theme.colors.secondaryContainer
                    }
                    Rectangle {
                        visible: segment.selected && row.options.length > 1 && (segment.index === 0 || segment.index === row.options.length - 1)
                        y: 1
                        height: parent.height - 2
                        width: parent.width / 2
                        x: segment.index === 0 ? parent.width / 2 : 0
                        color: Theme.colors.secondaryContainer
                    }
                    Rectangle {
                        visible: segment.index > 0
                        width: 1
                        height: parent.height
                        color: Theme.colors.outline
                    }
                }
                contentItem: VText {
                    text: segment.text
                    font: Theme.type.labelLarge
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    wrapMode: Text.NoWrap
                    color: segment.selected ? Theme.colors.onSecondaryContainer : Theme.colors.onSurface
                }
            }
        }
    }
}
