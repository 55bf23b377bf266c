import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The point picker: the map moves under a fixed pin; the point under it is the choice.
Screen {
    id: root

    required property string purpose
    required property var initial

    readonly property MapPickerScreenModel model: MapPickerScreenModel {
        purpose: root.purpose
        initial: root.initial
        repo: Session.repo
        nav: root.nav
    }

    MapView {
        objectName: "pickerMap"
        anchors.fill: parent
        centerLat: root.model.startLat
        centerLon: root.model.startLon
        zoom: root.model.zoom
        // The buttons below cover the bottom of the map: 16 + 48 + 8 + 52 + 16.
        bottomInset: 140
        mapState: root.model.mapState
        onCameraIdle: (lat, lon) => root.model.cameraIdle(lat, lon)
    }

    VText {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -20
        text: "📍"
        font.pixelSize: 40
    }

    ElevatedCard {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 12
        itemSpacing: 4

        VText {
            width: parent.width
            text: Strings.get("pick.title")
            font: Theme.type.titleMedium
        }
        VText {
            width: parent.width
            text: Strings.get("pick.hint")
            font: Theme.type.bodySmall
            color: Theme.muted
        }
        VText {
            objectName: "gpsError"
            width: parent.width
            visible: root.model.gpsError !== ""
            text: root.model.gpsError
            font: Theme.type.bodySmall
            color: Theme.colors.error
        }
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        spacing: 8
        SecondaryButton {
            objectName: "pickGps"
            text: Strings.get("pick.gps")
            onClicked: root.model.useGps()
        }
        PrimaryButton {
            objectName: "pickConfirm"
            Layout.preferredHeight: 52
            text: Strings.get("pick.confirm")
            onClicked: root.model.confirm()
        }
    }
}
