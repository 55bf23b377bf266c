#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "geo/Knowledge.h"
#include "model/ProDto.h"

namespace velmora::ui::screens {

// What one professional's card reads.
struct ProCard {
    QString title;         // the kind's emoji and the name
    QString detail;        // the distance, and the note whenever there is one, even an empty one
    QStringList services;  // failure titles, or the codes the reference base does not know
    QString callLabel;
    bool canCall = false;  // the phone leaves something to dial

    bool operator==(const ProCard&) const = default;
};

ProCard proCard(const model::ProDto& pro, const std::optional<geo::Knowledge>& knowledge);

}  // namespace velmora::ui::screens
