import QtQuick
import QtWebEngine
import QtWebChannel
import Velmora

// The one map of the client: the map page in a web view, driven by MapHolder. Until the page is
// assembled the map takes no room.
Item {
    id: root

    property real centerLat
    property real centerLon
    property real zoom
    // Room at the bottom that the screen covers with its own controls; read once, like the centre.
    property int bottomInset: 0
    property mapState mapState
    property MapController controller

    signal requestClicked(string id)
    signal cameraIdle(real lat, real lon)

    visible: holder.page !== ""

    MapHolder {
        id: holder
        centerLat: root.centerLat
        centerLon: root.centerLon
        zoom: root.zoom
        bottomInset: root.bottomInset
        dark: Theme.dark
        mapState: root.mapState
        controller: root.controller
        onRequestClicked: id => root.requestClicked(id)
        onCameraIdle: (lat, lon) => root.cameraIdle(lat, lon)
    }

    WebChannel {
        id: channel
        Component.onCompleted: registerObject("bridge", holder.bridge)
    }

    Loader {
        anchors.fill: parent
        active: holder.page !== ""
        sourceComponent: WebEngineView {
            id: web
            objectName: "mapWebView"
            backgroundColor: "transparent"
            webChannel: channel
            settings.javascriptCanOpenWindows: false
            settings.localContentCanAccessRemoteUrls: false
            settings.localContentCanAccessFileUrls: false
            onNavigationRequested: request => holder.admitNavigation() ? request.accept() : request.reject()
            Component.onCompleted: {
                userScripts.collection = [{
                    name: "bridge",
                    sourceCode: holder.bridgeScript,
                    injectionPoint: WebEngineScript.DocumentCreation,
                    worldId: WebEngineScript.MainWorld
                }]
                holder.attach(web)
            }
        }
    }
}
