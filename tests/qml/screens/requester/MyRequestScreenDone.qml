import QtQuick
import Velmora
import "MyRequestSamples.js" as Samples

// Helped: the review is offered.
QtObject {
    function setUp() {
        Samples.serve(fixture, Samples.chosen("done", {outcome: "helped", closedAt: "2026-12-15T07:40:00Z"}))
    }

    property Component screen: MyRequestScreen {
        nav: fixture.nav
        savedState: ({})
        requestId: "7"
    }
}
