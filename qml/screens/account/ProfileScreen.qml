import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora

// The user's own page. Nothing shows while nobody is signed in (between sign-out and the shell's
// return to sign-in).
Screen {
    id: root

    readonly property ProfileScreenModel model: ProfileScreenModel {
        repo: Session.repo
        nav: root.nav
        savedState: root.savedState
    }

    function saveState() {
        return root.model.saveState(page.item ? (page.item as ProfilePage).scrolled : 0)
    }

    // Made from its file with the page's own properties, as the shell makes a screen: Qt 6.4's
    // Loader refuses a component bound to this file, and an unbound one hides its types from qmllint.
    Loader {
        id: page
        anchors.fill: parent
        active: root.model.present
        Component.onCompleted: setSource("ProfilePage.qml", { model: root.model, nav: root.nav })
    }
}
