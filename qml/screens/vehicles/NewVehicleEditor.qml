import QtQuick
import Velmora

// The editor of a vehicle not yet added, over what the user typed into it before.
VehicleEditor {
    id: editor
    required property VehiclesScreenModel screen

    initial: editor.screen.blankVehicle
    kept: editor.screen.typedFor(-1)
    busy: editor.screen.pending.has(VehiclesScreenModel.AddVehicle)
    onSaved: vehicle => editor.screen.addVehicle(vehicle)
    onTyped: vehicle => editor.screen.keepTyped(-1, vehicle)
}
