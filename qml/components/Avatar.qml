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
        // Drawn through the mask below, from its own texture: a layer would give every avatar of a
        // long list a texture of its own.
        visible: false
        source: avatar.hasUrl ? Presentation.avatarSource(avatar.url) : ""
        // Decoded no larger than shown (twice over, for dense screens): a service's picture may be
        // thousands of pixels a side.
        sourceSize.width: Math.ceil(avatar.size * 2)
        sourceSize.height: Math.ceil(avatar.size * 2)
        // Decoded to cover that square, so its centred part fills the circle.
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }
    ShaderEffect {
        anchors.fill: parent
        visible: avatar.pictured
        Accessible.role: Accessible.Graphic
        Accessible.name: avatar.name
        // Until the picture arrives the initial stands in for it.
        Accessible.ignored: !visible
        property variant source: picture
        property real edge: 1.5 / Math.max(1, avatar.size)
        // The share of the picture's width and height the round middle shows: its centred square.
        property size crop: {
            const w = Math.max(1, picture.implicitWidth)
            const h = Math.max(1, picture.implicitHeight)
            return Qt.size(Math.min(1, h / w), Math.min(1, w / h))
        }
        fragmentShader: "qrc:/qt/qml/Velmora/components/CircleMask.frag.qsb"
    }
    VText {
        objectName: "avatarInitial"
        anchors.centerIn: parent
        visible: !avatar.pictured
        text: Presentation.avatarInitial(avatar.name)
        typeStyle: Theme.bold(Theme.type.bodyMedium)
        color: Theme.colors.onSecondaryContainer
        wrapMode: Text.NoWrap
    }
}
