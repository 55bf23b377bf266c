import QtQuick
import Velmora
import "ProfileData.js" as Data

// The keychain asked for its password, the user dismissed the prompt, and it stayed locked.
QtObject {
    function setUp() {
        fixture.keepKeychainLocked()
        fixture.signIn(Data.user())
        fixture.answer("GET", "/api/me/history", 200, Data.history())
    }

    property Component screen: ProfileScreen {
        nav: fixture.nav
        savedState: ({})
    }
    property string scrolledTo: "keychainNotice"
}
