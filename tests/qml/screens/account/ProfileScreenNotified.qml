import QtQuick
import Velmora
import "ProfileData.js" as Data

// No Telegram or VK channel, but the computer's notification service lets the app notify; and no
// keychain kept the sign-in.
QtObject {
    function setUp() {
        fixture.allowNotifications()
        fixture.loseKeychain()
        fixture.signIn(Data.user())
        fixture.answer("GET", "/api/me/history", 200, Data.history())
    }

    property Component screen: ProfileScreen {
        nav: fixture.nav
        savedState: ({})
    }
    property string scrolledTo: "deviceNotificationsOn"
}
