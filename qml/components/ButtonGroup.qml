import QtQuick
import QtQuick.Layouts
import Velmora

// A full-width row of buttons that wraps onto further lines.
FlowRow {
    Layout.fillWidth: true
    spacing: 8
    lineSpacing: 6
}
