import QtQuick
import Velmora

// The request cannot be loaded: its error and a retry instead of an endless spinner.
QtObject {
    function setUp() {
        fixture.signIn('{"id":1,"displayName":"Ирина"}')
        fixture.answer("GET", "/api/requests/7", 404, '{"error":"not_found","message":"Заявка не найдена"}')
    }

    property Component screen: MyRequestScreen {
        nav: fixture.nav
        savedState: ({})
        requestId: "7"
    }
}
