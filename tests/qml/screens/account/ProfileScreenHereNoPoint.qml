import QtQuick
import Velmora
import "ProfileData.js" as Data

// A temporary point the service keeps without its place: a new duration has nowhere to go.
QtObject {
    function setUp() {
        fixture.signIn(Data.user({ presence: { mode: "here", expiresAt: Data.expiryIn(3600) } }))
    }

    property string scrolledTo: "presenceTabs"
    property Component screen: ProfileScreen {
        nav: fixture.nav
        savedState: ({})
    }
}
