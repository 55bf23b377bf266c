import QtQuick
import Velmora

// Consent given: the wizard opens on the vehicle step with the current vehicle in the form.
QtObject {
    function setUp() {
        fixture.signIn('{"id":5,"displayName":"Новичок","consentGiven":true,'
                       + '"vehicle":{"id":31,"make":"Lada","model":"Vesta","color":"Белый","plate":"А123ВС77",'
                       + '"fuel":"petrol","gearbox":"manual","current":true}}')
    }

    property Component screen: OnboardingScreen {
        nav: fixture.nav
        savedState: ({})
    }
}
