pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import Velmora

// Five star buttons; the first `value` are lit. Reports the star pressed.
Row {
    id: stars
    property int value
    signal change(int star)

    Repeater {
        model: 5
        Button {
            id: star
            required property int index
            objectName: "star" + (index + 1)
            // Heard by its place in the row: its drawn star says nothing out loud.
            Accessible.name: Strings.format("review.star", index + 1)
            Accessible.ignored: !visible
            flat: true
            // A press leaves the keyboard with the field being typed in, as a touch on a phone does.
            focusPolicy: Qt.NoFocus
            leftPadding: 4
            rightPadding: 4
            contentItem: VText {
                text: "★"
                font.pixelSize: 26
                // Marks, not words: the brand's colours, as far as a mark can keep them and still read.
                color: Theme.mark(star.index < stars.value ? Theme.warningHue : Theme.mutedHue, Theme.colors)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.NoWrap
            }
            onClicked: stars.change(index + 1)
        }
    }
}
