import QtQuick
import Velmora
import "HelperRequests.js" as Requests

// The driver cancelled: the state and the reason, nothing to do.
QtObject {
    function setUp() {
        Requests.serve(fixture, Requests.request("cancelled", { outcome: "cancelled", cancelReason: "changed" }))
    }

    property Component screen: HelperRequestScreen {
        nav: fixture.nav
        savedState: ({})
        requestId: "42"
        share: null
    }
}
