import QtQuick
import Velmora

// The dialog as screens hold it: asked while a flag holds, which is cleared on dismissed(); the
// confirmation comes after that, once the flag no longer holds.
Item {
    id: probe
    objectName: "probe"
    property list<string> log
    property bool asking: true
    implicitHeight: 260
    ConfirmDialog {
        shown: probe.asking
        text: "Отменить заявку?"
        ok: "Отменить"
        dismiss: "Назад"
        onDismissed: probe.asking = false
        onConfirmed: probe.log.push(probe.asking ? "confirmed while asking" : "confirmed")
    }
}
