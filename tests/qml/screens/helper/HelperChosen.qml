import QtQuick
import Velmora
import "HelperRequests.js" as Requests

// The chosen helper on the way: contacts, the route, the meet code half typed, the conversation.
// The picture waits for the conversation's messages, which load after the request, and shows them.
QtObject {
    function setUp() {
        Requests.serve(fixture, Requests.chosen("chosen"))
    }

    property string scrolledTo: "talkBubble1"

    property Component screen: HelperRequestScreen {
        nav: fixture.nav
        savedState: ({})
        requestId: "42"
        share: null
        Component.onCompleted: model.editCode("12")
    }
}
