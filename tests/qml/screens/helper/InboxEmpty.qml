import QtQuick
import Velmora
import "HelperRequests.js" as Requests

// Nothing dispatched to this helper yet.
QtObject {
    function setUp() {
        Requests.serve(fixture, Requests.request("open"))
        fixture.answer("GET", "/api/inbox", 200, "[]")
    }

    property Component screen: InboxScreen {
        nav: fixture.nav
        savedState: ({})
    }
}
