import QtQuick
import QtQuick.Layouts
import Velmora

// The three forms of the field in one form, each keeping what it is given.
ColumnLayout {
    id: probe
    objectName: "probe"
    property list<string> log
    spacing: 12
    OutlinedField {
        objectName: "name"
        label: "Логин"
        onEdited: value => text = value
        onSubmitted: probe.log.push("name submitted")
    }
    OutlinedField {
        objectName: "secret"
        label: "Пароль"
        password: true
        submits: true
        onEdited: value => text = value
        onSubmitted: probe.log.push("secret submitted")
    }
    OutlinedField {
        objectName: "note"
        label: "Комментарий"
        multiLine: true
        onEdited: value => text = value
    }
}
