import QtQuick
// Qt 6.4's own type files for the web view's channel carry a revision its QML checks refuse.
import QtWebEngine // qmllint disable import
import QtWebChannel
import Velmora

// The web view of a window's map surface, moved into the screen that shows a map.
Item {
    id: root

    required property MapSurface surface

    WebChannel {
        id: channel
        Component.onCompleted: registerObject("bridge", root.surface.bridge)
    }

    WebEngineView {
        id: web
        objectName: "mapWebView"
        anchors.fill: parent
        // Until the page drew the screen's own markers, nothing of the screen before may show.
        opacity: root.surface.drawn ? 1 : 0
        backgroundColor: "transparent"
        webChannel: channel
        settings.javascriptCanOpenWindows: false
        settings.localContentCanAccessRemoteUrls: false
        settings.localContentCanAccessFileUrls: false
        onNavigationRequested: request => root.surface.admitNavigation() ? request.accept() : request.reject()
        onRenderProcessTerminated: root.surface.rendererEnded()
        Component.onCompleted: {
            // Qt 6.4's type files leave out the type of the web view's script collection.
            userScripts.collection = [{ // qmllint disable type
                name: "bridge",
                sourceCode: root.surface.bridgeScript,
                injectionPoint: WebEngineScript.DocumentCreation,
                worldId: WebEngineScript.MainWorld
            }]
            root.surface.attach(web)
        }
    }
    // Beside the page rather than in it, and shown while the page is not: the page is what starts
    // again. In the map's middle, clear of the controls screens lay along its edges.
    Rectangle {
        visible: root.surface.notice.length > 0
        anchors.centerIn: parent
        width: Math.min(label.implicitWidth + 24, parent.width - 20)
        height: label.implicitHeight + 12
        radius: height / 2
        color: Theme.colors.surface
        border.color: Theme.colors.outlineVariant
        VText {
            id: label
            objectName: "mapNotice"
            anchors.centerIn: parent
            width: parent.width - 24
            text: root.surface.notice
            color: Theme.colors.onSurface
            font: Theme.type.bodySmall
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
