import QtQuick
import Velmora
import "MyRequestSamples.js" as Samples

// Searching: two helpers answered, the search can be extended and the pros called.
QtObject {
    function setUp() {
        Samples.serve(fixture, Samples.open())
    }

    property Component screen: MyRequestScreen {
        nav: fixture.nav
        savedState: ({})
        requestId: "7"
    }
}
