import QtQuick
import Velmora
import "HelperRequests.js" as Requests

// The meeting took place: photos and the completion.
QtObject {
    function setUp() {
        Requests.serve(fixture, Requests.chosen("confirmed"))
    }

    property Component screen: HelperRequestScreen {
        nav: fixture.nav
        savedState: ({})
        requestId: "42"
        share: null
    }
}
