# C++ of the map screens, relative to src/ui: one line per screen model and helper.
list(APPEND velmora_ui_sources
  screens/map/MapDefaults.h
  screens/map/NearbyText.h screens/map/NearbyText.cpp
  screens/map/ChatFade.h screens/map/ChatFade.cpp
  screens/map/HazardShape.h screens/map/HazardShape.cpp
  screens/map/MapScreenModel.h screens/map/MapScreenModel.cpp
  screens/map/MapPickerScreenModel.h screens/map/MapPickerScreenModel.cpp
  screens/map/MapAhead.h screens/map/MapAhead.cpp
)
