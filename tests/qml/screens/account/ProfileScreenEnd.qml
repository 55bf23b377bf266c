import QtQuick
import Velmora
import "ProfileData.js" as Data

// The end of the page: the links, sign-out, deletion and the version.
QtObject {
    function setUp() {
        fixture.signIn(Data.user())
        fixture.answer("GET", "/api/me/history", 200, Data.history())
    }

    property string scrolledTo: "checklists"
    property Component screen: ProfileScreen {
        nav: fixture.nav
        savedState: ({})
    }
}
