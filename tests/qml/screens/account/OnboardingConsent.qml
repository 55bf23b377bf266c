import QtQuick
import Velmora

// A newcomer who has not given consent yet: the wizard opens on the consent step.
QtObject {
    function setUp() {
        fixture.signIn('{"id":5,"displayName":"Новичок"}')
    }

    property Component screen: OnboardingScreen {
        nav: fixture.nav
        savedState: ({})
    }
}
