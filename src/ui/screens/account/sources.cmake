# C++ of the account screens, relative to src/ui: one line per screen model and helper.
list(APPEND velmora_ui_sources
  screens/account/LoginScreenModel.h screens/account/LoginScreenModel.cpp
  screens/account/OnboardingScreenModel.h screens/account/OnboardingScreenModel.cpp
  screens/account/ChecklistCard.h
  screens/account/ChecklistsScreenModel.h screens/account/ChecklistsScreenModel.cpp
  screens/account/KindIcon.h screens/account/KindIcon.cpp
  screens/account/ProCard.h screens/account/ProCard.cpp
  screens/account/ProsScreenModel.h screens/account/ProsScreenModel.cpp
  screens/account/ReportedTask.h screens/account/ReportedTask.cpp
  screens/account/PresenceRules.h screens/account/PresenceRules.cpp
  screens/account/LocationSectionModel.h screens/account/LocationSectionModel.cpp
  screens/account/ProApplication.h screens/account/ProApplication.cpp
  screens/account/ProBlock.h
  screens/account/ProSectionModel.h screens/account/ProSectionModel.cpp
  screens/account/HistoryRow.h
  screens/account/ProfileScreenModel.h screens/account/ProfileScreenModel.cpp
)
