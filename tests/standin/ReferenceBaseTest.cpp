#include <gtest/gtest.h>

#include <set>

#include "standin/ReferenceBase.h"

// The compiled-in reference base is sound: every code it refers to exists, and every icon is one the
// client can draw.
namespace velmora::standin {
namespace {

const std::set<std::string>& clientIcons() {
  static const std::set<std::string> icons = {
      "map-2", "inbox", "car", "user", "alert-triangle", "message-chatbot", "help", "plus", "minus",
      "current-location", "map-pin", "info-circle", "chevron-right", "arrow-left", "star-filled", "list-check",
      "heart-handshake", "logout", "microphone", "camera", "send", "device-floppy", "lifebuoy", "phone", "pencil",
      "trash", "home", "share", "jump-rope", "arrow-bar-both", "anchor", "spiral", "plug-connected",
      "battery-automotive", "wind", "car-lifter", "tool", "bandage", "wheel", "gas-station", "filter", "triangle",
      "first-aid-kit", "fire-extinguisher", "tools", "shovel", "shirt", "bulb", "hand-stop", "hammer", "mug",
      "circle-dot", "spray", "device-desktop-analytics", "temperature-snow", "engine", "flask", "wiper-wash",
      "droplet", "snowflake", "grid-dots", "link", "device-mobile-charging", "charging-pile", "battery-charging",
      "car-crane", "users", "car-garage", "file-text", "bolt"};
  return icons;
}

class ReferenceBaseTest : public ::testing::Test {
 protected:
  ReferenceBase reference;
  const nlohmann::ordered_json& document = reference.document();
};

TEST_F(ReferenceBaseTest, ListsAtLeastTwelveFailureTypesWithWhatHelpersNeed) {
  ASSERT_GE(reference.failures().size(), 12U);
  std::set<std::string> codes;
  for (const FailureType& failure : reference.failures()) {
    SCOPED_TRACE(failure.code);
    EXPECT_TRUE(codes.insert(failure.code).second) << "duplicate code";
    EXPECT_FALSE(failure.title.empty());
    EXPECT_FALSE(failure.phrases.empty());
    EXPECT_FALSE(failure.selfHelp.empty());
    for (const auto* list : {&failure.equipment, &failure.alt}) {
      for (const std::string& code : *list) EXPECT_TRUE(reference.hasEquipment(code)) << code;
    }
    if (failure.checklist) {
      EXPECT_NE(reference.checklist(*failure.checklist), nullptr) << *failure.checklist;
    }
    EXPECT_TRUE(reference.reward(failure.code).has_value());
    EXPECT_TRUE(reference.script().failures.contains(failure.code)) << "the assistant knows no words for it";
  }
}

TEST_F(ReferenceBaseTest, EveryIconIsOneTheClientDraws) {
  for (const char* catalogue : {"equipment", "readiness"}) {
    ASSERT_FALSE(document.at(catalogue).empty()) << catalogue;
    for (const auto& item : document.at(catalogue)) {
      ASSERT_TRUE(item.contains("icon")) << item.dump();
      EXPECT_TRUE(clientIcons().contains(item.at("icon").get<std::string>())) << item.dump();
    }
  }
}

TEST_F(ReferenceBaseTest, AssistantWordsAreWrittenAsTheMatcherCompares) {
  for (const auto& [code, failure] : reference.script().failures) {
    EXPECT_NE(reference.failure(code), nullptr) << code;
    for (const std::string& stem : failure.keywords) {
      EXPECT_EQ(stem.find("ё"), std::string::npos) << stem;
      EXPECT_EQ(stem.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << stem;
    }
  }
}

}  // namespace
}  // namespace velmora::standin
