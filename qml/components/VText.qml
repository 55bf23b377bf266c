import QtQuick
import QtQuick.Controls.Material
import Velmora

// The one text element: texts from the service or the user are never read as markup. Its font is
// one style of the type scale, whole (`font` or `typeStyle`); a name or title among its lines sets
// `emphasis` rather than a weight of its own, which would drop the rest of the style.
Text {
    property font typeStyle: Theme.type.bodyMedium
    property bool emphasis: false

    textFormat: Text.PlainText
    color: Material.foreground
    font: emphasis ? Theme.emphasised(typeStyle) : typeStyle
    wrapMode: Text.Wrap
}
