# QML of the vehicles screen, relative to qml/: one line per screen and per piece of one.
list(APPEND velmora_qml_files
  screens/vehicles/VehicleEditor.qml
  screens/vehicles/VehicleCard.qml
  screens/vehicles/VehicleCardDetails.qml
  screens/vehicles/VehiclesScreen.qml
  screens/vehicles/NewVehicleEditor.qml
)
