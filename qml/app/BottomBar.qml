pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts
import Velmora
import Velmora.Shell

// The four tabs; the one selected is the tab the shown screen was reached from.
Rectangle {
    id: bar

    required property AppShell shell

    implicitHeight: 80
    color: Theme.colors.surfaceContainer

    RowLayout {
        anchors.fill: parent
        spacing: 0

        Repeater {
            model: bar.shell.tabs

            ItemDelegate {
                id: tab
                required property shellTab modelData
                required property int index
                readonly property bool selected: bar.shell.selectedTab === index

                objectName: "tab-" + tab.modelData.route
                // Its label is drawn apart from the delegate's own text, which a screen reader reads.
                Accessible.role: Accessible.PageTab
                Accessible.name: tab.modelData.label
                Accessible.selected: selected
                Accessible.ignored: !visible
                Layout.fillWidth: true
                Layout.fillHeight: true
                onClicked: bar.shell.selectTab(index)

                // Laid out apart from `contentItem`, whose deferral the badge's id would undo.
                contentItem: tabContent
                ColumnLayout {
                    id: tabContent
                    spacing: 4
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: 64
                        implicitHeight: 32
                        radius: 16
                        color: tab.selected ? Theme.colors.secondaryContainer : "transparent"
                        TablerIcon {
                            anchors.centerIn: parent
                            name: tab.modelData.icon
                            color: tab.selected ? Theme.colors.onSecondaryContainer : Theme.colors.onSurfaceVariant
                        }
                        Rectangle {
                            objectName: "badge"
                            readonly property string count: tab.modelData.badge
                            visible: count.length > 0
                            x: parent.width / 2 + 6
                            y: 0
                            height: 16
                            width: Math.max(16, badgeText.implicitWidth + 8)
                            radius: 8
                            color: Theme.colors.error
                            VText {
                                id: badgeText
                                anchors.centerIn: parent
                                color: Theme.colors.onError
                                font: Theme.type.labelSmall
                                text: parent.count
                            }
                        }
                    }
                    VText {
                        Layout.alignment: Qt.AlignHCenter
                        font: Theme.type.labelMedium
                        color: tab.selected ? Theme.colors.onSurface : Theme.colors.onSurfaceVariant
                        text: tab.modelData.label
                    }
                }
            }
        }
    }
}
