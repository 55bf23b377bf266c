import QtQuick
import Velmora
import "ProfileData.js" as Data

// No home point yet: the switch is off and disabled, and the block says the point is missing.
QtObject {
    function setUp() {
        fixture.signIn(Data.user({ presence: { mode: "off" } }))
    }

    property string scrolledTo: "presenceTabs"
    property Component screen: ProfileScreen {
        nav: fixture.nav
        savedState: ({ seg: 1 })
    }
}
