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
    // The page's own notice pill, over the map rather than in the page: the page is the one that
    // started again.
    Rectangle {
        visible: root.surface.notice.length > 0
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.topMargin: 10
        width: Math.min(label.implicitWidth + 20, parent.width - 20)
        height: label.implicitHeight + 8
        radius: height / 2
        color: Theme.colors.surface
        VText {
            id: label
            objectName: "mapNotice"
            anchors.centerIn: parent
            width: parent.width - 20
            text: root.surface.notice
            color: Theme.colors.outline
            font.pixelSize: 12
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
