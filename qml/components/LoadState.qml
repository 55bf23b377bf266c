import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// What a screen that loads on entry shows until it has: the loading indicator, or what failed with a
// retry, which shows the indicator again while it runs.
Item {
    id: root
    required property ScreenModel model
    required property string failure

    visible: root.model.loading || root.model.loadFailed
    implicitHeight: Math.max(spinner.implicitHeight, failed.implicitHeight) + 48

    Loading {
        id: spinner
        objectName: "loading"
        anchors.centerIn: parent
        visible: root.model.loading
    }

    ColumnLayout {
        id: failed
        objectName: "loadFailed"
        visible: root.model.loadFailed
        anchors.centerIn: parent
        width: root.width - 48
        spacing: 12
        VText {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: root.failure
            color: Theme.colors.error
        }
        SecondaryButton {
            objectName: "retry"
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: false
            text: Strings.get("common.retry")
            onClicked: root.model.retry()
        }
    }
}
