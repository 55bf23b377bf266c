# QML of the requester screens, relative to qml/: one line per screen and per piece of one.
list(APPEND velmora_qml_files
  screens/requester/MyRequestScreen.qml
  screens/requester/RequestMap.qml
  screens/requester/MyRequestContact.qml
  screens/requester/MyRequestResponses.qml
  screens/requester/MyRequestPros.qml
  screens/requester/MyRequestAssistant.qml
  screens/requester/MyRequestCancel.qml
  screens/requester/CreateScreen.qml
  screens/requester/CreateMap.qml
  screens/requester/CreateDescribing.qml
  screens/requester/CreateDraft.qml
  screens/requester/ChatScreen.qml
  screens/requester/ChatLine.qml
)
