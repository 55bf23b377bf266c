import QtQuick
import Velmora
import "ProfileData.js" as Data

// The professional application, filled in before a trip to the picker for the base point.
QtObject {
    function setUp() {
        fixture.signIn(Data.user({ proApplicationStatus: "rejected" }))
    }

    property string scrolledTo: "proName"
    property Component screen: ProfileScreen {
        nav: fixture.nav
        savedState: ({ pro: { open: true, name: "Шиномонтаж на Выборгском шоссе", kind: "tire",
                              phone: "+7 812 000-00-00", note: "Круглосуточно, выезд по городу",
                              lat: 60.05, lon: 30.3 } })
    }
}
