#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "model/RequestDto.h"

namespace velmora::ui::screens {

// Which block the helper's view of a request shows under the map; one block at a time.
namespace HelperPhase {
Q_NAMESPACE
QML_ELEMENT

enum Block {
    Respond,    // open, no own response or a withdrawn one
    Pending,    // open, own response waits for the driver
    NotChosen,  // the driver went with another helper, or this viewer is not part of the trip
    Chosen,     // this helper was chosen and the trip is on (chosen or confirmed)
    Closing,    // the request has ended
};
Q_ENUM_NS(Block)

}  // namespace HelperPhase

// The rows are tried in order and the first that matches wins, so an open request never reaches
// the chosen or closing rows whatever its flags say.
HelperPhase::Block helperPhase(const model::RequestDto& request);

}  // namespace velmora::ui::screens
