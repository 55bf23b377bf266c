import QtQuick
import Velmora
import "HelperRequests.js" as Requests

// The first load is refused: its message with a retry, not an endless spinner.
QtObject {
    function setUp() {
        Requests.serve(fixture, Requests.request("open"))
        fixture.answer("GET", "/api/requests/42/card", 404, '{"error":"not_found","message":"Заявка не найдена"}')
    }

    property Component screen: HelperRequestScreen {
        nav: fixture.nav
        savedState: ({})
        requestId: "42"
        share: null
    }
}
