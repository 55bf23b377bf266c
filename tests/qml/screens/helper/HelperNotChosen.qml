import QtQuick
import Velmora
import "HelperRequests.js" as Requests

// The driver took the choice of this helper back: the request is open again, its response rejected.
QtObject {
    function setUp() {
        Requests.serve(fixture, Requests.request("open", { myResponse: Requests.response("rejected"), unverified: false }))
    }

    property Component screen: HelperRequestScreen {
        nav: fixture.nav
        savedState: ({})
        requestId: "42"
        share: null
    }
}
