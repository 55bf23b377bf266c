import QtQuick
import Velmora

// A sign-in link from elsewhere names an account: the question, with the account's phone masked.
QtObject {
    function setUp() {
        fixture.answer("GET", "/api/version", 200, '{"version":"1.4.0","knowledgeHash":"k1","env":"test"}')
        fixture.boot()
        fixture.linkNamesAccount('{"token":"foreign","user":{"id":9,"displayName":"Алексей Константинов",'
                                 + '"phone":"+7 (999) 123-45-67"}}')
    }

    property Component screen: LoginScreen {
        nav: fixture.nav
        savedState: ({})
    }
}
