import QtQuick
import QtQuick.Layouts
import Velmora

// A full-width outlined card: the title, then the children in a column 8 apart.
Rectangle {
    id: section
    property string title
    default property alias content: column.data

    Layout.fillWidth: true
    implicitWidth: column.implicitWidth + 28
    implicitHeight: column.implicitHeight + 28
    radius: 12
    color: Theme.colors.surface
    border.width: 1
    border.color: Theme.colors.outlineVariant

    ColumnLayout {
        id: column
        x: 14
        y: 14
        width: section.width - 28
        spacing: 8

        VText {
            Layout.fillWidth: true
            text: section.title
            font: Theme.type.titleMedium
            color: Theme.colors.onSurface
        }
    }
}
