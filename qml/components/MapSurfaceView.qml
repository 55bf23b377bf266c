import QtQuick
// Qt 6.4's own type files for the web view's channel carry a revision its QML checks refuse.
import QtWebEngine // qmllint disable import
import QtWebChannel
import Velmora

// The web view of a window's map surface, moved into the screen that shows a map.
Item {
    id: root

    required property MapSurface surface

    // Until the page drew the screen's own markers, nothing of the screen before may show.
    opacity: surface.drawn ? 1 : 0

    WebChannel {
        id: channel
        Component.onCompleted: registerObject("bridge", root.surface.bridge)
    }

    WebEngineView {
        id: web
        objectName: "mapWebView"
        anchors.fill: parent
        backgroundColor: "transparent"
        webChannel: channel
        settings.javascriptCanOpenWindows: false
        settings.localContentCanAccessRemoteUrls: false
        settings.localContentCanAccessFileUrls: false
        onNavigationRequested: request => root.surface.admitNavigation() ? request.accept() : request.reject()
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
}
