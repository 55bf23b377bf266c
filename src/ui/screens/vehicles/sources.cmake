# C++ of the vehicles screen, relative to src/ui: one line per screen model and helper.
list(APPEND velmora_ui_sources
  screens/vehicles/VehicleEditorModel.h screens/vehicles/VehicleEditorModel.cpp
  screens/vehicles/VehicleCardRow.h
  screens/vehicles/VehiclesScreenModel.h screens/vehicles/VehiclesScreenModel.cpp
)
