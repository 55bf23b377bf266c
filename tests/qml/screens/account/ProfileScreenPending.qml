import QtQuick
import Velmora
import "ProfileData.js" as Data

// An application under review, Telegram reachable, and the history of the user's requests.
QtObject {
    function setUp() {
        fixture.signIn(Data.user({ proApplicationStatus: "pending",
                                   links: { hasTelegram: true, tgReachable: true, hasVk: true, vkReachable: false } }))
        fixture.answer("GET", "/api/me/history", 200, Data.history())
    }

    property string scrolledTo: "proPending"
    property Component screen: ProfileScreen {
        nav: fixture.nav
        savedState: ({})
    }
}
