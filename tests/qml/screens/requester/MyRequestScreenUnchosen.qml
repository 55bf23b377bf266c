import QtQuick
import Velmora
import "MyRequestSamples.js" as Samples

// The driver took the choice of a helper back: the search goes on, and no response waits.
QtObject {
    function setUp() {
        const open = Samples.open()
        open.responses = [Samples.response(101, "Пётр Смирнов", "rejected")]
        Samples.serve(fixture, open)
    }

    property Component screen: MyRequestScreen {
        nav: fixture.nav
        savedState: ({})
        requestId: "7"
    }
}
