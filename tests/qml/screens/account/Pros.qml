import QtQuick
import Velmora

// Professionals near the user: one with every row, one without distance or services, one of a
// kind this client does not know.
QtObject {
    function setUp() {
        fixture.serveKnowledge()
        fixture.signIn('{"id":1,"displayName":"Алексей","consentGiven":true}')
        fixture.afterLogin()
        fixture.answer("GET", "/api/pros", 200, JSON.stringify([
            { id: 11, name: "Эвакуатор 24", kind: "tow", phone: "+74950000101", distanceM: 1850,
              note: "Круглосуточно, легковые и кроссоверы", services: ["wont_move", "accident", "stuck"] },
            { id: 12, name: "Шиномонтаж на Неглинной", kind: "tire", phone: "+74950000102",
              services: ["flat_tire"] },
            { id: 13, name: "Аварийный комиссар", kind: "commissioner", phone: "+74950000105", distanceM: 640,
              note: "Оформление ДТП", services: [] },
        ]))
    }

    property Component screen: ProsScreen {
        nav: fixture.nav
        savedState: ({})
    }
}
