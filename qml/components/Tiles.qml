pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velmora

// Toggle tiles in an adaptive grid (columns of at least 140, 8 apart), at most 600 tall and
// scrolling within itself beyond that; any number of tiles may be on. A page of tiles is drawn at a
// time, with a button under them for the next.
//   items: the tiles; selected: the codes that are on;
//   toggled(code): every tap of a tile, on or off; the caller adds or removes the code;
//   waiting: the codes whose change is on its way, each tile of them showing that it waits.
Flickable {
    id: tiles
    property list<tile> items
    property list<string> selected
    property list<string> waiting
    signal toggled(string code)

    Layout.fillWidth: true
    implicitWidth: 300
    implicitHeight: Math.min(contentHeight, 600)
    contentWidth: width
    contentHeight: grid.implicitHeight + (more.visible ? more.implicitHeight + 8 : 0)
    clip: true
    interactive: contentHeight > height
    boundsBehavior: Flickable.StopAtBounds

    TilePages {
        id: pages
        count: tiles.items.length
    }

    TileGrid {
        id: grid
        width: tiles.width
        minCellWidth: 140
        spacing: 8

        Repeater {
            model: pages.shown
            delegate: AbstractButton {
                id: tile
                required property int index
                readonly property tile modelData: tiles.items[index]
                readonly property bool isOn: tiles.selected.indexOf(modelData.code) >= 0
                objectName: "tile_" + modelData.code
                padding: 12
                // A press leaves the keyboard with the field being typed in, as a touch on a phone does.
                focusPolicy: Qt.NoFocus
                implicitHeight: Math.max(74, implicitContentHeight + topPadding + bottomPadding)
                text: modelData.label
                Accessible.checkable: true
                Accessible.checked: isOn
                Accessible.ignored: !visible
                onClicked: tiles.toggled(modelData.code)

                // In the corner the label leaves free: a long label fills the top line.
                ButtonSpinner {
                    anchors.bottom: parent.bottom
                    anchors.right: parent.right
                    anchors.margins: 8
                    implicitWidth: 16
                    implicitHeight: 16
                    host: tile
                    waiting: tiles.waiting.indexOf(tile.modelData.code) >= 0
                    holds: false
                    color: tile.isOn ? Theme.ink(Theme.colors.primary, Theme.colors) : Theme.colors.onSurface
                }

                background: Rectangle {
                    radius: 12
                    border.width: 2
                    border.color: tile.isOn ? Theme.colors.primary : Theme.colors.outline
                    color: tile.isOn ? Qt.rgba(Theme.colors.primary.r, Theme.colors.primary.g, Theme.colors.primary.b, 0.1)
                                   : Theme.colors.surface
                }
                // Spacing falls away with the icon, which hides itself for a tile without one.
                contentItem: Column {
                    spacing: 6
                    TablerIcon {
                        name: tile.modelData.icon
                        width: 24
                        height: 24
                        color: tile.isOn ? Theme.ink(Theme.colors.primary, Theme.colors) : Theme.muted
                    }
                    VText {
                        width: parent.width
                        text: tile.text
                        font: Theme.type.bodyMedium
                        color: Theme.colors.onSurface
                    }
                }
            }
        }
    }

    TextButton {
        id: more
        objectName: "tilesMore"
        y: grid.implicitHeight + 8
        visible: pages.moreText.length > 0
        text: pages.moreText
        Accessible.name: text
        onClicked: pages.showMore()
    }
}
