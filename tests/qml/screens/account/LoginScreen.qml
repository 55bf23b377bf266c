import QtQuick
import Velmora

// Sign-in against a service in its test environment: the test card shows.
QtObject {
    function setUp() {
        fixture.answer("GET", "/api/version", 200, '{"version":"1.4.0","knowledgeHash":"k1","env":"test"}')
        fixture.boot()
    }

    property Component screen: LoginScreen {
        nav: fixture.nav
        savedState: ({})
    }
}
