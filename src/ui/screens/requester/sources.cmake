# C++ of the requester screens, relative to src/ui: one line per screen model and helper.
list(APPEND velmora_ui_sources
  screens/requester/RewardInput.h screens/requester/RewardInput.cpp
  screens/requester/CreateRules.h screens/requester/CreateRules.cpp
  screens/requester/ChatRules.h screens/requester/ChatRules.cpp
  screens/requester/VehicleChoice.h
  screens/requester/DraftCard.h screens/requester/DraftCard.cpp
  screens/requester/CreateScreenModel.h screens/requester/CreateScreenModel.cpp
  screens/requester/ChatLineAction.h
  screens/requester/ChatLine.h
  screens/requester/ChatScreenModel.h screens/requester/ChatScreenModel.cpp
  screens/requester/Lifetime.h screens/requester/Lifetime.cpp
  screens/requester/ResponseRow.h screens/requester/ProRow.h screens/requester/DialogLine.h
  screens/requester/CancelReason.h
  screens/requester/RequestBlocks.h screens/requester/RequestBlocks.cpp
  screens/requester/HelperWay.h screens/requester/HelperWay.cpp
  screens/requester/ContactLinks.h screens/requester/ContactLinks.cpp
  screens/requester/ContactCard.h screens/requester/ContactCard.cpp
  screens/requester/AssistantSectionModel.h screens/requester/AssistantSectionModel.cpp
  screens/requester/CancelSectionModel.h screens/requester/CancelSectionModel.cpp
  screens/requester/RequestPhase.h screens/requester/RequestPhase.cpp
  screens/requester/MyRequestScreenModel.h screens/requester/MyRequestScreenModel.cpp
)
