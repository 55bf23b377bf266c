# C++ of the shared components, relative to src/ui.
list(APPEND velmora_ui_sources
  components/Numbers.h components/Numbers.cpp
  components/RequestPresentation.h components/RequestPresentation.cpp
  components/Presentation.h components/Presentation.cpp
  components/TextLookup.h components/TextLookup.cpp
  components/StepsFold.h components/StepsFold.cpp
  components/ChildLayout.h components/ChildLayout.cpp
  components/FlowRow.h components/FlowRow.cpp
  components/InViewKeeper.h components/InViewKeeper.cpp
  components/ListItemKeeper.h components/ListItemKeeper.cpp
  components/PlaceKeeper.h components/PlaceKeeper.cpp
  components/ScrollMemory.h components/ScrollMemory.cpp
  components/PressGuard.h components/PressGuard.cpp
  components/Question.h components/Question.cpp
  components/MouseBackButton.h components/MouseBackButton.cpp
  components/ScrollingList.h components/ScrollingList.cpp
  components/BridgeHandler.h components/BridgeHandler.cpp
  components/CompactJson.h components/CompactJson.cpp
  components/MapController.h components/MapController.cpp
  components/MapHolder.h components/MapHolder.cpp
  components/MapSurface.h components/MapSurface.cpp
  components/MapWheel.h components/MapWheel.cpp
  components/MapMessage.h components/MapMessage.cpp
  components/BaseMap.h components/BaseMap.cpp
  components/MapPage.h components/MapPage.cpp
  components/MapFile.h
  components/MapScheme.h components/MapScheme.cpp
  components/DrawnTrack.h components/DrawnTrack.cpp
  components/MapState.h components/MapState.cpp
  components/PoiColors.h
  components/QmlValues.h components/QmlValues.cpp
  components/FieldText.h components/FieldText.cpp
  components/OnItsWay.h
  components/UnsentText.h components/UnsentText.cpp
  components/ReviewForm.h components/ReviewForm.cpp
  components/VehicleValue.h
  components/ShownText.h components/ShownRows.h
  components/FailureOption.h
  components/FailureMenu.h components/FailureMenu.cpp
  components/TileGrid.h components/TileGrid.cpp
  components/Tile.h components/Tile.cpp
  components/EquipmentGroup.h components/EquipmentGroup.cpp
  components/TilePages.h components/TilePages.cpp
  components/ChoiceRowFit.h components/ChoiceRowFit.cpp
  components/HintMenu.h components/HintMenu.cpp
  components/ColorMenu.h components/ColorMenu.cpp
  components/PlateInput.h components/PlateInput.cpp
  components/TalkBubble.h components/TalkBubble.cpp
  components/VehicleFormRows.h components/VehicleFormRows.cpp
  components/Wheels.h components/Wheels.cpp
  components/WheelState.h components/WheelState.cpp
  components/OutcomeText.h components/OutcomeText.cpp
  components/ErrorLine.h components/ErrorLine.cpp
  components/RequestTalkModel.h components/RequestTalkModel.cpp
  components/KeyedListModel.h components/KeyedListModel.cpp
  components/ToggleList.h components/ToggleList.cpp
)
