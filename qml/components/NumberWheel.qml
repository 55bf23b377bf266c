pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Velmora

// A small scroll wheel choosing one whole number of first..last; the middle row is the choice.
// It starts on `value` (or the nearer end) and from then on follows only the user: a later
// `value` does not move it.
//   first, last: the range; value: the caller's number; step: each number shows as itself times
//   this, in two digits; report(value): the centred number whenever scrolling comes to rest on one
//   other than `value` (also right away when `value` lies outside the range).
Item {
    id: wheel
    property int first: 0
    property int last: 0
    property int value: 0
    property int step: 1
    signal report(int value)

    readonly property real rowHeight: 40

    implicitWidth: 72
    implicitHeight: 120

    WheelState {
        id: wheelState
        first: wheel.first
        last: wheel.last
        value: wheel.value
        onReport: value => wheel.report(value)
    }
    ListView {
        id: list
        // The row in the middle band, following drags and flings as they go. Item 0 fills the band at
        // a content position of minus the band's top.
        readonly property int centred: wheelState.centredRow(contentY + preferredHighlightBegin, wheel.rowHeight)

        objectName: wheel.objectName + "List"
        anchors.fill: parent
        clip: true
        model: wheelState.count
        preferredHighlightBegin: wheel.rowHeight
        preferredHighlightEnd: wheel.rowHeight * 2
        highlightRangeMode: ListView.StrictlyEnforceRange
        highlightMoveDuration: 0
        boundsBehavior: Flickable.StopAtBounds
        currentIndex: wheelState.startRow
        delegate: VText {
            required property int index
            width: ListView.view.width
            height: wheel.rowHeight
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.NoWrap
            text: Durations.pad2((wheel.first + index) * wheel.step)
            typeStyle: index === list.centred ? Theme.type.wheelCentre : Theme.type.wheelRow
            color: index === list.centred ? Theme.colors.onSurface : Theme.muted
        }
        onMovingChanged: if (!moving) wheelState.settle(centred)
        // The first showing counts as coming to rest on the start row.
        Component.onCompleted: wheelState.settle(wheelState.startRow)
    }
    // The mouse wheel moves one row a notch; left to the list, a notch flings it past two.
    MouseArea {
        anchors.fill: list
        acceptedButtons: Qt.NoButton
        onWheel: wheel => {
            const row = wheelState.turned(list.currentIndex, wheel.angleDelta.y)
            if (row === list.currentIndex)
                return
            list.currentIndex = row
            wheelState.settle(row)
        }
    }
    Repeater {
        model: [-20, 20]
        Rectangle {
            required property int modelData
            width: wheel.width
            height: 1
            y: wheel.height / 2 + modelData
            color: Theme.colors.primary
        }
    }
}
