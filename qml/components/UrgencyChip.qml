import QtQuick
import Velmora

// The assistant's urgency as a pill; nothing for an empty wire name.
Chip {
    property string urgency
    visible: urgency.length > 0
    text: visible ? Presentation.urgencyLabel(urgency) : ""
    color: Presentation.urgencyColor(urgency)
}
