# QML of the map screens, relative to qml/: one line per screen and per piece of one.
list(APPEND velmora_qml_files
  screens/map/HazardButton.qml
  screens/map/MapButton.qml
  screens/map/ChatBubble.qml
  screens/map/ElevatedCard.qml
  screens/map/LayerChip.qml
  screens/map/MapScreen.qml
  screens/map/MapPickerScreen.qml
)
