import QtQuick
import Velmora
import "ProfileData.js" as Data

// Streaming every minute: the chip is on and the battery warning shows.
QtObject {
    function setUp() {
        fixture.signIn(Data.user({ presence: { mode: "stream", lat: 59.95, lon: 30.31, intervalSec: 60 } }))
    }

    property string scrolledTo: "presenceTabs"
    property Component screen: ProfileScreen {
        nav: fixture.nav
        savedState: ({})
    }
}
