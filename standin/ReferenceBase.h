#pragma once

#include <optional>

#include "geo/Knowledge.h"
#include "model/Codec.h"
#include "standin/AssistantScript.h"

namespace velmora::standin {

// The reference base served at "api/knowledge", read with the client's own codec, and the assistant's
// script, with the lookups the stand-in needs itself.
class ReferenceBase {
public:
    ReferenceBase();  // reads the compiled-in documents; throws model::DecodeError when one does not read

    const geo::Knowledge& knowledge() const { return knowledge_; }
    const model::Json& document() const { return document_; }
    const geo::FailureType* failure(QStringView code) const;
    const geo::Checklist* checklist(QStringView code) const;
    bool hasEquipment(QStringView code) const;
    bool hasReadiness(QStringView code) const;
    const geo::TerrainParams& city() const { return knowledge_.waveParams.city; }
    const geo::WaveParams& waveParams() const { return knowledge_.waveParams; }
    std::optional<geo::RewardHint> reward(const std::optional<QString>& failureCode) const;
    const AssistantScript& script() const { return script_; }

private:
    geo::Knowledge knowledge_;
    model::Json document_;
    AssistantScript script_;
};

}  // namespace velmora::standin
