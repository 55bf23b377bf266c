import QtQuick
import Velmora
import "MyRequestSamples.js" as Samples

// A helper on the way, still a kilometre north of the driver.
QtObject {
    function setUp() {
        Samples.serve(fixture, Samples.chosen("chosen"), [
            {lat: 55.7650, lon: 37.6100, at: "2026-12-15T07:05:00Z"},
            {lat: 55.7612, lon: 37.6156, at: "2026-12-15T07:06:00Z"}])
    }

    property Component screen: MyRequestScreen {
        nav: fixture.nav
        savedState: ({})
        requestId: "7"
    }
}
