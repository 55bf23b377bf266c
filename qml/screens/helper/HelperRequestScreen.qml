import QtQuick
import Velmora

// The helper's view of one request: what it is, the map to it, and the one block of the phase the
// request is in (respond, wait, the trip, the ending), then the conversation with the driver.
Screen {
    id: root
    required property string requestId
    // The route's share token: the link was read before the route opened, and the card is loaded
    // by the id alone.
    required property var share

    readonly property HelperRequestScreenModel model: HelperRequestScreenModel {
        repo: Session.repo
        nav: root.nav
        requestId: root.requestId
    }

    LoadState {
        anchors.centerIn: parent
        width: parent.width
        model: root.model
        failure: root.model.error
    }

    // Built once the request is there: the conversation and the blocks bind to what attaching made.
    // Made from its file with the page's own model, as the shell makes a screen: Qt 6.4's Loader
    // refuses a component bound to this file, and an unbound one hides its types from qmllint.
    Loader {
        anchors.fill: parent
        active: root.model.loaded
        Component.onCompleted: setSource("HelperRequestPage.qml", { model: root.model })
    }
}
