import QtQuick
import Velmora
import "HelperRequests.js" as Requests

// The helper completed and waits for the driver.
QtObject {
    function setUp() {
        Requests.serve(fixture, Requests.chosen("confirmed", { completedByMe: true }))
    }

    property Component screen: HelperRequestScreen {
        nav: fixture.nav
        savedState: ({})
        requestId: "42"
        share: null
    }
}
