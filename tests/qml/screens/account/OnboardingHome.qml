import QtQuick
import Velmora

// Back on step 3 after a trip away: the reference base loaded, some codes already chosen.
QtObject {
    function setUp() {
        fixture.serveKnowledge()
        fixture.signIn('{"id":5,"displayName":"Новичок","consentGiven":true,'
                       + '"vehicle":{"id":31,"make":"Lada","model":"Vesta","color":"Белый","plate":"А123ВС77","current":true},'
                       + '"equipment":["tow_rope","jumper_cables","warning_triangle"],"readiness":["jump_start"]}')
        fixture.afterLogin()
    }

    property Component screen: OnboardingScreen {
        nav: fixture.nav
        savedState: ({ step: 3 })
    }
}
