import QtQuick
import Velmora

// The map of the requester's view: the request's point, its helpers and the way.
MapView {
    id: map
    required property MyRequestScreenModel model

    objectName: "requestMap"
    centerLat: map.model.pointLat
    centerLon: map.model.pointLon
    zoom: 14
    keepMarkersInView: true
    mapState: map.model.mapState
}
