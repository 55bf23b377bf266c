import QtQuick
import Velmora
import "MyRequestSamples.js" as Samples

// A helper is on the way: contact, meet code and the conversation.
QtObject {
    function setUp() {
        Samples.serve(fixture, Samples.chosen("chosen"))
    }

    property Component screen: MyRequestScreen {
        nav: fixture.nav
        savedState: ({})
        requestId: "7"
    }
}
