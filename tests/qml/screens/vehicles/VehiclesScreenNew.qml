import QtQuick
import Velmora

// A user without a vehicle: the new-vehicle section is open and there is no add button.
QtObject {
    function setUp() {
        fixture.serveKnowledge()
        fixture.signIn('{"id":1,"displayName":"Новичок","consentGiven":true,"readiness":["first_aid"]}')
        fixture.afterLogin()
    }

    property Component screen: VehiclesScreen {
        nav: fixture.nav
        savedState: ({})
    }
}
