import QtQuick
import Velmora
import "HelperRequests.js" as Requests

// The helper's response waits for the driver: it can be withdrawn.
QtObject {
    function setUp() {
        Requests.serve(fixture, Requests.request("open", { myResponse: Requests.response("pending") }))
    }

    property Component screen: HelperRequestScreen {
        nav: fixture.nav
        savedState: ({})
        requestId: "42"
        share: null
    }
}
