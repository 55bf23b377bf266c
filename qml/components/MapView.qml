import QtQuick
import Velmora

// A screen's map: the window's one map page, which this item holds while it is shown.
Item {
    id: root

    property real centerLat
    property real centerLon
    property real zoom
    // Room at the bottom that the screen covers with its own controls; read once, like the centre.
    property int bottomInset: 0
    // Keeps the request's point, the helpers and the own position in view; read once.
    property bool keepMarkersInView: false
    property mapState mapState
    property MapController controller

    signal requestClicked(string id)
    signal cameraIdle(real lat, real lon)

    MapHolder {
        id: holder
        place: root
        centerLat: root.centerLat
        centerLon: root.centerLon
        zoom: root.zoom
        bottomInset: root.bottomInset
        keepMarkersInView: root.keepMarkersInView
        dark: Theme.dark
        mapState: root.mapState
        controller: root.controller
        onRequestClicked: id => root.requestClicked(id)
        onCameraIdle: (lat, lon) => root.cameraIdle(lat, lon)
    }
}
