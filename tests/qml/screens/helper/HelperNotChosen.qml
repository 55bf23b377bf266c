import QtQuick
import Velmora
import "HelperRequests.js" as Requests

// The driver chose someone else while the request is still open.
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
