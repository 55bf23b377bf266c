import QtQuick
import Velmora

// The stand-in's checklists, the jump-start one unfolded.
QtObject {
    function setUp() {
        fixture.serveKnowledge()
        fixture.signIn('{"id":1,"displayName":"Алексей","consentGiven":true}')
        fixture.afterLogin()
    }

    property Component screen: ChecklistsScreen {
        nav: fixture.nav
        savedState: ({})
        Component.onCompleted: model.toggle("jump_start")
    }
}
