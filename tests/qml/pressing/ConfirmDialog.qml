import QtQuick
import Velmora

Item {
    id: probe
    objectName: "probe"
    property list<string> log
    implicitHeight: 260
    ConfirmDialog {
        shown: true
        text: "Отменить заявку?"
        ok: "Отменить"
        dismiss: "Назад"
        onDismissed: probe.log.push("dismissed")
        onConfirmed: probe.log.push("confirmed")
    }
}
