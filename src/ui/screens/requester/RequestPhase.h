#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include <optional>

#include "model/Enumerations.h"

namespace velmora::ui::screens {

// Where the user's own request stands, as the requester's view tells its blocks apart.
namespace RequestPhase {
Q_NAMESPACE
QML_ELEMENT

enum Phase {
    Unknown,    // not loaded yet
    Draft,      // still being written
    Open,       // published, waiting for a helper
    Chosen,     // a helper is chosen and on the way
    Confirmed,  // the helper is there
    Closed,     // done, solved remotely, expired or cancelled
};
Q_ENUM_NS(Phase)

}  // namespace RequestPhase

RequestPhase::Phase requestPhase(std::optional<model::RequestState> state);

}  // namespace velmora::ui::screens
