import QtQuick
import Velmora
import "ProfileData.js" as Data

// The history could not be loaded: its empty list says so instead of "no requests yet".
QtObject {
    function setUp() {
        fixture.signIn(Data.user())
        fixture.answer("GET", "/api/me/history", 503, '{"error":"unavailable","message":"Сервис недоступен"}')
    }

    property Component screen: ProfileScreen {
        nav: fixture.nav
        savedState: ({})
    }
    property string scrolledTo: "historyEmpty"
}
