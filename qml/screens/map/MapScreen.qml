pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Controls.Material.impl
import QtQuick.Layouts
import Velmora

// The home map: helpers, waiting requests and places around the user, the own request's card, the
// nearby summary, the map buttons, the location prompt and the assistant's button.
Screen {
    id: root

    readonly property MapScreenModel model: MapScreenModel {
        savedState: root.savedState
        repo: Session.repo
        nav: root.nav
    }

    function saveState() { return model.saveState() }

    MapView {
        objectName: "homeMap"
        anchors.fill: parent
        centerLat: root.model.centerLat
        centerLon: root.model.centerLon
        zoom: root.model.zoom
        mapState: root.model.mapState
        controller: root.model.controller
        onRequestClicked: id => root.model.requestClicked(id)
        onCameraIdle: (lat, lon) => root.model.cameraIdle(lat, lon)
    }

    ColumnLayout {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 12
        spacing: 8

        ElevatedCard {
            objectName: "activeCard"
            Layout.fillWidth: true
            visible: root.model.hasActive
            clickable: true
            itemSpacing: 4
            Accessible.name: Strings.get("my.title")
            onClicked: root.model.openActive()

            RowLayout {
                width: parent.width
                VText {
                    Layout.fillWidth: true
                    text: Strings.get("my.title")
                    font: Theme.type.titleSmall
                }
                Chip {
                    objectName: "stateChip"
                    text: root.model.activeStateLabel
                    color: root.model.activeStateColor
                }
            }
            VText {
                width: parent.width
                text: root.model.activeLine
                font: Theme.type.bodySmall
                color: Theme.muted
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }

        Flow {
            Layout.fillWidth: true
            spacing: 6
            Repeater {
                model: root.model.layerKinds
                LayerChip {
                    required property string modelData
                    objectName: "layer_" + modelData
                    text: Strings.get("map.layer." + modelData)
                    dotColor: root.model.layerColor(modelData)
                    selected: root.model.layers.indexOf(modelData) >= 0
                    onClicked: root.model.toggleLayer(modelData)
                }
            }
        }

        AbstractButton {
            id: pill
            objectName: "summaryPill"
            visible: root.model.summary !== ""
            Layout.maximumWidth: parent.width
            leftPadding: 12
            rightPadding: 12
            topPadding: 6
            bottomPadding: 6
            Accessible.role: Accessible.Button
            Accessible.name: root.model.summary
            Accessible.ignored: !visible
            onClicked: root.model.toggleHint()
            contentItem: VText {
                text: root.model.summary
                font: Theme.type.bodySmall
                color: Theme.colors.onSurface
            }
            background: Rectangle {
                radius: height / 2
                color: Qt.rgba(Theme.colors.surface.r, Theme.colors.surface.g, Theme.colors.surface.b, 0.92)
                layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
                layer.effect: ElevationEffect { elevation: 2 }
            }
        }

        Rectangle {
            objectName: "nearbyHint"
            visible: root.model.hint
            Layout.maximumWidth: parent.width
            implicitWidth: hintText.implicitWidth + 24
            implicitHeight: hintText.implicitHeight + 16
            radius: 10
            color: Theme.colors.inverseSurface
            layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
            layer.effect: ElevationEffect { elevation: 4 }
            VText {
                id: hintText
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                anchors.topMargin: 8
                anchors.bottomMargin: 8
                text: "🛟 " + Strings.get("map.nearbyHint")
                font: Theme.type.bodySmall
                color: Theme.colors.inverseOnSurface
            }
        }
    }

    Column {
        id: mapButtons
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: 48
        spacing: 8
        MapButton {
            objectName: "zoomIn"
            iconName: "plus"
            text: Strings.get("map.zoomIn")
            onClicked: root.model.zoomIn()
        }
        MapButton {
            objectName: "zoomOut"
            iconName: "minus"
            text: Strings.get("map.zoomOut")
            onClicked: root.model.zoomOut()
        }
        MapButton {
            objectName: "locate"
            iconName: "current-location"
            text: Strings.get("map.locate")
            onClicked: root.model.locate()
        }
    }

    ElevatedCard {
        objectName: "locationPrompt"
        visible: root.model.askLocation
        // In the middle of the screen, over everything else: nothing on the map can be done well
        // before the user has answered it.
        anchors.centerIn: parent
        width: parent.width - 48
        contentPadding: 16
        itemSpacing: 12

        VText {
            width: parent.width
            text: Strings.get("map.locationWhy")
            font: Theme.type.bodyMedium
        }
        Row {
            spacing: 8
            PrimaryButton {
                objectName: "locationAllow"
                text: Strings.get("map.locationAllow")
                onClicked: root.model.allowLocation()
            }
            TextButton {
                objectName: "locationLater"
                text: Strings.get("map.locationLater")
                onClicked: root.model.laterLocation()
            }
        }
    }

    ChatBubble {
        objectName: "chatBubble"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 28
        onClicked: root.model.openChat()
    }
}
