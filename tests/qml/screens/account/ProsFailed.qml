import QtQuick
import Velmora

// The list failed to load: its error shows, and no spinner.
QtObject {
    function setUp() {
        fixture.serveKnowledge()
        fixture.signIn('{"id":1,"displayName":"Алексей","consentGiven":true}')
        fixture.afterLogin()
        fixture.answer("GET", "/api/pros", 503, '{"error":"unavailable","message":"Сервис временно недоступен"}')
    }

    property Component screen: ProsScreen {
        nav: fixture.nav
        savedState: ({})
    }
}
