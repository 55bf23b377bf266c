import QtQuick
import Velmora
import "MyRequestSamples.js" as Samples

// Nobody answered in time.
QtObject {
    function setUp() {
        Samples.serve(fixture, Samples.request("expired", {outcome: "expired", rewardRub: 0}))
    }

    property Component screen: MyRequestScreen {
        nav: fixture.nav
        savedState: ({})
        requestId: "7"
    }
}
