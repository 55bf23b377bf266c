import QtQuick
import Velmora
import "HelperRequests.js" as Requests

// The chosen helper about to give the trip up: the dialog asks first.
QtObject {
    function setUp() {
        Requests.serve(fixture, Requests.chosen("chosen"))
    }

    property Component screen: HelperRequestScreen {
        nav: fixture.nav
        savedState: ({})
        requestId: "42"
        share: null
        Component.onCompleted: model.cancelTripQuestion.ask()
    }
}
