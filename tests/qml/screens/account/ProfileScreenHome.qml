import QtQuick
import Velmora
import "ProfileData.js" as Data

// Taking requests at home without equipment or skills: the home tab with its point and the warning.
QtObject {
    function setUp() {
        fixture.signIn(Data.user({ equipment: [], readiness: [],
                                   presence: { mode: "home", home: { lat: 59.93428, lon: 30.33510 } } }))
    }

    property string scrolledTo: "presenceTabs"
    property Component screen: ProfileScreen {
        nav: fixture.nav
        savedState: ({})
    }
}
