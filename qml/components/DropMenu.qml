pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Velmora

// The list that drops from a field of a choice component, as wide as the field.
//   entries: the texts, in order; leading: an optional Component drawn before each entry, given
//   the entry as its parent's `entry`; objectPrefix: the entries' objectNames are this plus the index;
//   chosen(index): an entry was tapped; highlighted: the entry the owner's keys stand on, or -1;
//   shown: whether the owner wants it open. When it closes by
//   itself (a tap outside, where its closePolicy allows), closed() tells the owner.
Popup {
    id: drop
    property bool shown: false
    property var entries: []
    property Component leading: null
    property string objectPrefix
    property int highlighted: -1
    signal chosen(int index)

    width: parent ? parent.width : 0
    topPadding: 8
    bottomPadding: 8
    leftPadding: 0
    rightPadding: 0
    height: Math.min(implicitContentHeight + topPadding + bottomPadding, 320)
    // Kept inside the window: a field near its bottom edge would put the lower entries out of reach.
    margins: 8
    // Entries never take the focus: the field keeps it, and with it its menu.
    focus: false
    // Gone at once when it closes: a fading list still takes the presses meant for the field it covers,
    // and the user's next press there (the field below a picked suggestion) would be lost.
    exit: null

    onShownChanged: shown ? open() : close()
    Component.onCompleted: if (shown) open()

    background: Rectangle {
        radius: 4
        color: Theme.colors.surfaceContainer
        border.width: 1
        border.color: Theme.colors.outlineVariant
    }
    contentItem: ListView {
        implicitHeight: contentHeight
        clip: true
        model: drop.entries
        boundsBehavior: Flickable.StopAtBounds
        delegate: entryDelegate
        currentIndex: drop.highlighted
        onCurrentIndexChanged: if (currentIndex >= 0) positionViewAtIndex(currentIndex, ListView.Contain)
    }
    // Apart from `contentItem`, whose deferral the delegate's id would undo.
    Component {
        id: entryDelegate
        ItemDelegate {
            id: entryRow
            required property int index
            required property string modelData
            objectName: drop.objectPrefix + index
            Accessible.name: modelData
            width: ListView.view.width
            implicitHeight: 48
            focusPolicy: Qt.NoFocus
            highlighted: index === drop.highlighted
            onClicked: drop.chosen(index)
            contentItem: Row {
                spacing: 12
                EntrySlot {
                    anchors.verticalCenter: parent.verticalCenter
                    entry: entryRow.modelData
                    active: drop.leading !== null
                    visible: implicitWidth > 0
                    sourceComponent: drop.leading
                }
                VText {
                    anchors.verticalCenter: parent.verticalCenter
                    width: entryRow.availableWidth
                    text: entryRow.modelData
                    font: Theme.type.bodyLarge
                    color: Theme.colors.onSurface
                    wrapMode: Text.NoWrap
                    elide: Text.ElideRight
                }
            }
        }
    }
}
