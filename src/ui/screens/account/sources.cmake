# C++ of the account screens, relative to src/ui: one line per screen model and helper.
list(APPEND velmora_ui_sources
  screens/account/LoginScreenModel.h screens/account/LoginScreenModel.cpp
)
