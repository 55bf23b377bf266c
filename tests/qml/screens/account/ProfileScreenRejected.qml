import QtQuick
import Velmora
import "ProfileData.js" as Data

// A rejected application with its invitation to apply again, no channel, and an empty history.
QtObject {
    function setUp() {
        fixture.signIn(Data.user({ proApplicationStatus: "rejected", stats: { helpedCount: 0, reviewsCount: 0 },
                                   links: { hasTelegram: false, tgReachable: false, hasVk: false, vkReachable: false } }))
        fixture.answer("GET", "/api/me/history", 200, "[]")
    }

    property string scrolledTo: "proApply"
    property Component screen: ProfileScreen {
        nav: fixture.nav
        savedState: ({})
    }
}
