import Velmora

// Not built yet.
PlaceholderScreen {
    required property bool fromChat
    title: "CreateScreen"
}
