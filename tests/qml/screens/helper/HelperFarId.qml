import QtQuick
import Velmora
import "HelperRequests.js" as Requests

// A request whose id lies past 2^53: the route hands it over as text, which a script number would
// round to its neighbour.
QtObject {
    function setUp() {
        Requests.serve(fixture, Requests.request("open"))
        const card = JSON.stringify(Requests.request("open")).replace('"id":42,', '"id":9007199254740993,')
        fixture.answer("GET", "/api/requests/9007199254740993/card", 200, card)
        fixture.answer("GET", "/api/requests/9007199254740993/messages", 200, "[]")
    }

    property Component screen: HelperRequestScreen {
        nav: fixture.nav
        savedState: ({})
        requestId: "9007199254740993"
        share: null
    }
}
