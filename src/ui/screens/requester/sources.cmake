# C++ of the requester screens, relative to src/ui: one line per screen model and helper.
list(APPEND velmora_ui_sources
  screens/requester/RewardInput.h screens/requester/RewardInput.cpp
  screens/requester/CreateRules.h screens/requester/CreateRules.cpp
  screens/requester/ChatRules.h screens/requester/ChatRules.cpp
  screens/requester/VehicleChoice.h
  screens/requester/DraftCard.h screens/requester/DraftCard.cpp
  screens/requester/CreateScreenModel.h screens/requester/CreateScreenModel.cpp
  screens/requester/ChatLineAction.h
  screens/requester/ChatScreenModel.h screens/requester/ChatScreenModel.cpp
  screens/requester/Lifetime.h screens/requester/Lifetime.cpp
  screens/requester/RequestBlocks.h screens/requester/RequestBlocks.cpp
  screens/requester/ContactLinks.h screens/requester/ContactLinks.cpp
  screens/requester/MyRequestScreenModel.h screens/requester/MyRequestScreenModel.cpp
)
