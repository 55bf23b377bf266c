import QtQuick
import Velmora

// The home map while the app has no location access: the prompt over the map.
QtObject {
    function setUp() {
        fixture.answer("GET", "/api/map/nearby", 200, '{"helpers":[],"helpersCount":0,"requests":[],"waitingCount":0}')
        fixture.boot()
    }

    property Component screen: MapScreen {
        nav: fixture.nav
        savedState: ({ askLocation: true })
    }
}
