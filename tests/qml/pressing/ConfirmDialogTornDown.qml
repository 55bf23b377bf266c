import QtQuick
import Velmora

// The dialog as screens hold it: created while a flag holds, destroyed when the flag is cleared on
// dismissed().
Item {
    id: probe
    objectName: "probe"
    property list<string> log
    property bool asking: true
    implicitHeight: 260
    Loader {
        active: probe.asking
        sourceComponent: ConfirmDialog {
            text: "Отменить заявку?"
            ok: "Отменить"
            dismiss: "Назад"
            onDismissed: probe.asking = false
            onConfirmed: probe.log.push("confirmed")
        }
    }
}
