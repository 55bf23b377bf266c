# QML of the shared components, relative to qml/.
list(APPEND velmora_qml_files
  components/VText.qml
  components/Chip.qml
  components/Loading.qml
  components/PrimaryButton.qml
  components/SecondaryButton.qml
  components/TextButton.qml
  components/Section.qml
  components/ButtonGroup.qml
  components/ConfirmDialog.qml
  components/Avatar.qml
  components/StateBadge.qml
  components/UrgencyChip.qml
  components/ColorDot.qml
  components/VehicleLine.qml
  components/StepsSection.qml
  components/CompleteButtons.qml
  components/Stars.qml
  components/ReviewSection.qml
  components/OutlinedField.qml
  components/FilterChip.qml
  components/SegmentedRow.qml
  components/MapView.qml
  components/IconButton.qml
  components/RequestTalk.qml
)
