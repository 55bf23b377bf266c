import QtQuick
import Velmora

// Stands in for every screen of the route table: holds what the host hands a screen, and keeps
// `kept` across being covered the way a screen keeps its state.
Screen {
    id: probe
    property var requestId
    property var share
    property var fromChat
    property var purpose
    property var initial
    property string kept: savedState.kept ?? ""
    readonly property QtObject model: QtObject {}

    function saveState() { return { kept: probe.kept } }
    // The JavaScript type of an argument as the screen sees it ("null" for null).
    function typeOf(name) { return probe[name] === null ? "null" : typeof probe[name] }
}
