import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts

// Stands in for content that has not arrived yet.
Item {
    Layout.fillWidth: true
    implicitWidth: indicator.implicitWidth + 48
    implicitHeight: indicator.implicitHeight + 48

    BusyIndicator {
        id: indicator
        anchors.centerIn: parent
        running: true
        // Gone with the content it stood in for, which may hide it without stopping it.
        Accessible.ignored: !visible
    }
}
