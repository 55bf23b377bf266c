import QtQuick
import Velmora
import "MyRequestSamples.js" as Samples

// They met: the driver completes.
QtObject {
    function setUp() {
        Samples.serve(fixture, Samples.chosen("confirmed"))
    }

    property Component screen: MyRequestScreen {
        nav: fixture.nav
        savedState: ({})
        requestId: "7"
    }
}
