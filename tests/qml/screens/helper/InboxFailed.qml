import QtQuick
import Velmora
import "HelperRequests.js" as Requests

// The inbox could not be loaded: the empty list says so instead of "nothing nearby".
QtObject {
    function setUp() {
        Requests.serve(fixture, Requests.request("open"))
        fixture.answer("GET", "/api/inbox", 503, '{"error":"unavailable","message":"Сервис недоступен"}')
    }

    property Component screen: InboxScreen {
        nav: fixture.nav
        savedState: ({})
    }
}
