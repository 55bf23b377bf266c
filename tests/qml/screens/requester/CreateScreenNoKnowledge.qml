import QtQuick
import Velmora

// The reference base failed to load after the sign-in: the screen says so with a retry, under its
// back arrow.
QtObject {
    function setUp() {
        fixture.answer("GET", "/api/knowledge", 503, '{"error": "unavailable", "message": "Сервис временно недоступен"}')
        fixture.signIn('{"id": 1, "displayName": "Алексей", "consentGiven": true, "vehicle": {"id": 11, "make": "Lada", "model": "Vesta", "color": "белый", "plate": "А123ВС77", "current": true}, "vehicles": [{"id": 11, "make": "Lada", "model": "Vesta", "color": "белый", "plate": "А123ВС77", "current": true}]}')
        fixture.afterLogin()
    }

    property Component screen: CreateScreen {
        nav: fixture.nav
        savedState: ({})
        fromChat: false
    }
}
