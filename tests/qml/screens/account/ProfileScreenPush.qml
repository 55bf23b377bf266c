import QtQuick
import Velmora
import "ProfileData.js" as Data

// A build with remote push and no permission yet: the button that asks for it.
QtObject {
    function setUp() {
        fixture.offerPush(true)
        fixture.signIn(Data.user())
        fixture.answer("GET", "/api/me/history", 200, Data.history())
    }

    property string scrolledTo: "enablePush"
    property Component screen: ProfileScreen {
        nav: fixture.nav
        savedState: ({})
    }
}
