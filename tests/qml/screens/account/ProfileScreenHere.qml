import QtQuick
import Velmora
import "ProfileData.js" as Data

// An active temporary point with more than a day left, and a user connected as a professional.
QtObject {
    function setUp() {
        fixture.signIn(Data.user({ proName: "Эвакуатор «Северный»",
                                   presence: { mode: "here", lat: 59.95, lon: 30.31, expiresAt: Data.expiryIn(100000) } }))
    }

    property string scrolledTo: "presenceTabs"
    property Component screen: ProfileScreen {
        nav: fixture.nav
        savedState: ({})
    }
}
