#include "standin/ReferenceBase.h"

#include <algorithm>
#include <functional>

#include "standin/Resources.h"

namespace velmora::standin {
namespace {

using Json = nlohmann::ordered_json;

std::vector<std::string> strings(const Json& object, const char* key) {
  return object.contains(key) ? object.at(key).get<std::vector<std::string>>() : std::vector<std::string>{};
}

std::optional<std::string> optionalString(const Json& object, const char* key) {
  if (!object.contains(key) || object.at(key).is_null()) return std::nullopt;
  return object.at(key).get<std::string>();
}

FailureType readFailure(const Json& item) {
  FailureType failure;
  failure.code = item.at("code").get<std::string>();
  failure.title = item.at("title").get<std::string>();
  failure.signs = strings(item, "signs");
  failure.phrases = strings(item, "phrases");
  failure.equipment = strings(item, "equipment");
  failure.alt = strings(item, "alt");
  failure.urgencyHint = fromWire<Urgency>(item.value("urgencyHint", "medium")).value();
  failure.danger = optionalString(item, "danger");
  failure.checklist = optionalString(item, "checklist");
  failure.selfHelp = strings(item, "selfHelp");
  failure.needsTow = item.value("needsTow", false);
  failure.types = strings(item, "types");
  return failure;
}

TerrainParams readTerrain(const Json& terrain) {
  TerrainParams params;
  for (const Json& wave : terrain.at("waves")) {
    params.waves.push_back({wave.at("radiusM").get<std::int32_t>(), wave.value("maxRecipients", 15)});
  }
  params.speedKmh = terrain.at("speedKmh").get<double>();
  return params;
}

std::vector<std::string> codes(const Json& list) {
  std::vector<std::string> all;
  for (const Json& item : list) all.push_back(item.at("code").get<std::string>());
  return all;
}

bool contains(const std::vector<std::string>& list, std::string_view code) {
  return std::find(list.begin(), list.end(), code) != list.end();
}

AssistantScript readScript(const Json& document) {
  AssistantScript script;
  for (const auto& [code, failure] : document.at("failures").items()) {
    script.failures[code] = {strings(failure, "keywords"), strings(failure, "questions"),
                             failure.value("urgencyReason", "")};
  }
  for (const auto& [key, text] : document.at("texts").items()) script.texts[key] = text.get<std::string>();
  return script;
}

}  // namespace

const std::string& AssistantScript::text(const std::string& key) const {
  static const std::string kNone;
  auto found = texts.find(key);
  return found == texts.end() ? kNone : found->second;
}

ReferenceBase::ReferenceBase()
    : document_(Json::parse(resources::knowledge())), script_(readScript(Json::parse(resources::assistant()))) {
  hash_ = document_.value("hash", "");
  for (const Json& item : document_.at("failures")) failures_.push_back(readFailure(item));
  for (const Json& item : document_.at("checklists")) {
    checklists_.push_back({item.at("code").get<std::string>(), item.at("title").get<std::string>(),
                           item.at("steps").get<std::vector<std::string>>()});
  }
  equipmentCodes_ = codes(document_.at("equipment"));
  readinessCodes_ = codes(document_.at("readiness"));
  for (const Json& item : document_.at("rewards")) {
    rewards_.push_back({item.at("failureCode").get<std::string>(), item.at("terrain").get<std::string>(),
                        item.at("typicalRub").get<std::int32_t>(), optionalString(item, "hint")});
  }
  const Json& waves = document_.at("waveParams");
  city_ = readTerrain(waves.at("city"));
  etaFactor_ = waves.value("etaFactor", 1.3);
  remindBeforeMin_ = waves.value("remindBeforeMin", 10);
  prosManualMin_ = waves.value("prosManualMin", 5);
  rewardSuspiciousRub_ = waves.value("rewardSuspiciousRub", 3000);
}

const FailureType* ReferenceBase::failure(std::string_view code) const {
  auto found = std::find_if(failures_.begin(), failures_.end(), [code](const auto& f) { return f.code == code; });
  return found == failures_.end() ? nullptr : &*found;
}

const Checklist* ReferenceBase::checklist(std::string_view code) const {
  auto found =
      std::find_if(checklists_.begin(), checklists_.end(), [code](const auto& c) { return c.code == code; });
  return found == checklists_.end() ? nullptr : &*found;
}

bool ReferenceBase::hasEquipment(std::string_view code) const { return contains(equipmentCodes_, code); }

bool ReferenceBase::hasReadiness(std::string_view code) const { return contains(readinessCodes_, code); }

std::optional<RewardHint> ReferenceBase::reward(const std::optional<std::string>& failureCode) const {
  const std::string wanted = failureCode.value_or("other");
  for (const RewardHint& hint : rewards_) {
    if (hint.failureCode == wanted && hint.terrain == "city") return hint;
  }
  return std::nullopt;
}

}  // namespace velmora::standin
