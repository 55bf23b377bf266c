import QtQuick
import Velmora
import "HelperRequests.js" as Requests

// Another helper is on the way: this one only reads how it stands.
QtObject {
    function setUp() {
        Requests.serve(fixture, Requests.request("chosen", { myResponse: Requests.response("rejected") }))
    }

    property Component screen: HelperRequestScreen {
        nav: fixture.nav
        savedState: ({})
        requestId: "42"
        share: null
    }
}
