import QtQuick
import Velmora
import "HelperRequests.js" as Requests

// A done request the chosen helper has not reviewed yet.
QtObject {
    function setUp() {
        Requests.serve(fixture, Requests.chosen("done", { chatAvailable: false }))
    }

    property Component screen: HelperRequestScreen {
        nav: fixture.nav
        savedState: ({})
        requestId: "42"
        share: null
    }
}
