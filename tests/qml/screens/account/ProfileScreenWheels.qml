import QtQuick
import Velmora
import "ProfileData.js" as Data

// Back from the picker on the temporary point tab: the wheels show the duration set before.
QtObject {
    function setUp() {
        fixture.signIn(Data.user())
    }

    property string scrolledTo: "presenceTabs"
    property Component screen: ProfileScreen {
        nav: fixture.nav
        savedState: ({ seg: 2, hours: 1, minutes: 25 })
    }
}
