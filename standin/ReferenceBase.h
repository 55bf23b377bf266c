#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "standin/Enums.h"

namespace velmora::standin {

struct FailureType {
  std::string code;
  std::string title;
  std::vector<std::string> signs;
  std::vector<std::string> phrases;
  std::vector<std::string> equipment;
  std::vector<std::string> alt;
  Urgency urgencyHint = Urgency::MEDIUM;
  std::optional<std::string> danger;
  std::optional<std::string> checklist;
  std::vector<std::string> selfHelp;
  bool needsTow = false;
  std::vector<std::string> types;
};

struct Checklist {
  std::string code;
  std::string title;
  std::vector<std::string> steps;
};

struct WaveSpec {
  std::int32_t radiusM = 0;
  std::int32_t maxRecipients = 15;
};

struct TerrainParams {
  std::vector<WaveSpec> waves;
  double speedKmh = 30;
};

struct RewardHint {
  std::string failureCode;
  std::string terrain;
  std::int32_t typicalRub = 0;
  std::optional<std::string> hint;
};

// What the assistant knows beyond the reference base: questions and advice per failure type.
struct AssistantScript {
  struct Failure {
    std::vector<std::string> keywords;  // word stems, lower case, "ё" written as "е"
    std::vector<std::string> questions;
    std::string urgencyReason;
  };
  std::map<std::string, Failure> failures;
  std::map<std::string, std::string> texts;  // replies by key

  const std::string& text(const std::string& key) const;
};

// The reference base served at "api/knowledge", with the lookups the stand-in needs itself.
class ReferenceBase {
 public:
  ReferenceBase();  // reads the compiled-in documents

  const nlohmann::ordered_json& document() const { return document_; }
  const std::string& hash() const { return hash_; }
  const std::vector<FailureType>& failures() const { return failures_; }
  const FailureType* failure(std::string_view code) const;
  const Checklist* checklist(std::string_view code) const;
  bool hasEquipment(std::string_view code) const;
  bool hasReadiness(std::string_view code) const;
  const TerrainParams& city() const { return city_; }
  std::optional<RewardHint> reward(const std::optional<std::string>& failureCode) const;
  double etaFactor() const { return etaFactor_; }
  std::int32_t remindBeforeMin() const { return remindBeforeMin_; }
  std::int32_t prosManualMin() const { return prosManualMin_; }
  std::int32_t rewardSuspiciousRub() const { return rewardSuspiciousRub_; }
  const AssistantScript& script() const { return script_; }

 private:
  nlohmann::ordered_json document_;
  std::string hash_;
  std::vector<FailureType> failures_;
  std::vector<Checklist> checklists_;
  std::vector<std::string> equipmentCodes_;
  std::vector<std::string> readinessCodes_;
  std::vector<RewardHint> rewards_;
  TerrainParams city_;
  double etaFactor_ = 1.3;
  std::int32_t remindBeforeMin_ = 10;
  std::int32_t prosManualMin_ = 5;
  std::int32_t rewardSuspiciousRub_ = 3000;
  AssistantScript script_;
};

}  // namespace velmora::standin
