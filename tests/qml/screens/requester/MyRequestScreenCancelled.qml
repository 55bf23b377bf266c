import QtQuick
import Velmora
import "MyRequestSamples.js" as Samples

// Cancelled with a reason after a helper had been chosen and reviewed.
QtObject {
    function setUp() {
        Samples.serve(fixture, Samples.chosen("cancelled", {outcome: "cancelled", cancelReason: "changed", myReviewGiven: true, chatClosesAt: "2026-12-15T08:00:00Z"}))
    }

    property Component screen: MyRequestScreen {
        nav: fixture.nav
        savedState: ({})
        requestId: "7"
    }
}
