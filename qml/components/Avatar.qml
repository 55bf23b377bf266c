pragma ComponentBehavior: Bound
import QtQuick
import Velmora

// A round user picture: the image at `url` once it came, else (no url, still loading, or a load
// that failed) the name's first letter.
Rectangle {
    id: avatar
    property var url: null
    property string name
    property real size: 40

    readonly property bool hasUrl: url !== null && url !== undefined
    readonly property bool pictured: picture.status === Image.Ready

    implicitWidth: size
    implicitHeight: size
    radius: size / 2
    color: Theme.colors.secondaryContainer

    Image {
        id: picture
        objectName: "avatarPicture"
        anchors.fill: parent
        visible: avatar.pictured
        source: avatar.hasUrl ? Presentation.avatarSource(avatar.url) : ""
        fillMode: Image.PreserveAspectCrop
        // Decoded no larger than shown (twice over, for dense screens): a service's picture may be
        // thousands of pixels a side.
        sourceSize.width: Math.ceil(avatar.size * 2)
        sourceSize.height: Math.ceil(avatar.size * 2)
        asynchronous: true
        Accessible.name: avatar.name
        // Until the picture arrives the initial stands in for it.
        Accessible.ignored: !visible
        layer.enabled: true
        layer.effect: ShaderEffect {
            property real edge: 1.5 / Math.max(1, avatar.size)
            fragmentShader: "qrc:/qt/qml/Velmora/components/CircleMask.frag.qsb"
        }
    }
    VText {
        objectName: "avatarInitial"
        anchors.centerIn: parent
        visible: !avatar.pictured
        text: Presentation.avatarInitial(avatar.name)
        emphasis: true
        color: Theme.colors.onSecondaryContainer
        wrapMode: Text.NoWrap
    }
}
