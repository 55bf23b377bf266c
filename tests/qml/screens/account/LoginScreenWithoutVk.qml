import QtQuick
import Velmora

// Sign-in in a build without a VK ID app id: only the ways that can work are offered.
QtObject {
    function setUp() {
        fixture.withoutVkId()
        fixture.answer("GET", "/api/version", 200, '{"version":"1.4.0","knowledgeHash":"k1","env":"test"}')
        fixture.boot()
    }

    property Component screen: LoginScreen {
        nav: fixture.nav
        savedState: ({})
    }
}
