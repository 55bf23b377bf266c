import QtQuick
import Velmora
import "MyRequestSamples.js" as Samples

// A thousand helpers answered: a page of their cards shows, and the button that shows more.
QtObject {
    function setUp() {
        const r = Samples.open()
        r.responses = []
        for (let i = 0; i < 1000; ++i)
            r.responses.push(Samples.response(1000 + i, "Помощник " + (i + 1), "pending", {}))
        Samples.serve(fixture, r)
    }

    property Component screen: MyRequestScreen {
        nav: fixture.nav
        savedState: ({})
        requestId: "7"
    }
    property string scrolledTo: "myMoreResponses"
}
