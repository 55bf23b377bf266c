import QtQuick
import Velmora

// The creation's map of the request's point.
MapView {
    id: map
    required property CreateScreenModel model

    objectName: "createMap"
    centerLat: map.model.pointLat
    centerLon: map.model.pointLon
    zoom: 14
    mapState: map.model.mapState
}
