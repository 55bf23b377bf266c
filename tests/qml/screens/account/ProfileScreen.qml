import QtQuick
import Velmora
import "ProfileData.js" as Data

// A user who takes no requests: the streaming tab, "not taking requests", the off button disabled.
QtObject {
    function setUp() {
        fixture.signIn(Data.user())
        fixture.answer("GET", "/api/me/history", 200, Data.history())
    }

    property Component screen: ProfileScreen {
        nav: fixture.nav
        savedState: ({})
    }
}
