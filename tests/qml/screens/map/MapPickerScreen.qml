import QtQuick
import Velmora

// The point picker opened for the home point, without a start point.
QtObject {
    function setUp() {
        fixture.boot()
    }

    property Component screen: MapPickerScreen {
        nav: fixture.nav
        savedState: ({})
        purpose: "home"
        initial: null
    }
}
