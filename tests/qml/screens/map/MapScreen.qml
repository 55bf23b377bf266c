import QtQuick
import Velmora

// The home map with helpers and waiting requests nearby: the summary counts them.
QtObject {
    function setUp() {
        fixture.answer("GET", "/api/map/nearby", 200,
                       '{"helpers":[{"lat":55.7558,"lon":37.6173,"kind":"helper"},{"lat":55.7490,"lon":37.6120,"kind":"helper"}],'
                       + '"helpersCount":2,"requests":[{"id":7,"lat":55.7545,"lon":37.6230}],"waitingCount":1}')
        fixture.boot()
    }

    property Component screen: MapScreen {
        nav: fixture.nav
        savedState: ({})
    }
}
