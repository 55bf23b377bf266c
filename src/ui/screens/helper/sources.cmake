# C++ of the helper screens, relative to src/ui: one line per screen model and helper.
list(APPEND velmora_ui_sources
  screens/helper/HelperPhase.h screens/helper/HelperPhase.cpp
  screens/helper/MeetCode.h screens/helper/MeetCode.cpp
  screens/helper/RequestSummary.h screens/helper/RequestSummary.cpp
  screens/helper/InboxRow.h screens/helper/InboxRow.cpp
  screens/helper/HelperCard.h screens/helper/HelperCard.cpp
  screens/helper/TrackPoster.h screens/helper/TrackPoster.cpp
  screens/helper/HelperRequestScreenModel.h screens/helper/HelperRequestScreenModel.cpp
  screens/helper/InboxScreenModel.h screens/helper/InboxScreenModel.cpp
)
