# QML of the helper screens, relative to qml/: one line per screen and per piece of one.
list(APPEND velmora_qml_files
  screens/helper/HelperRequestScreen.qml
  screens/helper/HelperRequestPage.qml
  screens/helper/RespondBlock.qml
  screens/helper/TripBlock.qml
  screens/helper/ClosingBlock.qml
  screens/helper/InboxScreen.qml
  screens/helper/InboxCard.qml
)
