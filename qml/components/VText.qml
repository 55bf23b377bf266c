import QtQuick
import QtQuick.Controls.Material
import Velmora

// The one text element: texts from the service or the user are never read as markup.
Text {
    textFormat: Text.PlainText
    color: Material.foreground
    font: Theme.type.bodyMedium
    wrapMode: Text.Wrap
}
