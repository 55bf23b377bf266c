import QtQuick
import Velmora
import "MyRequestSamples.js" as Samples

// Solved without a helper.
QtObject {
    function setUp() {
        Samples.serve(fixture, Samples.request("solved_remotely", {outcome: "solved_remotely"}))
    }

    property Component screen: MyRequestScreen {
        nav: fixture.nav
        savedState: ({})
        requestId: "7"
    }
}
