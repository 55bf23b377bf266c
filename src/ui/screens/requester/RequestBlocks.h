#pragma once

#include <limits>

#include "model/ChatRecords.h"
#include "model/LatLon.h"
#include "model/RequestDto.h"
#include "ui/components/MapState.h"
#include "ui/screens/requester/DialogLine.h"
#include "ui/screens/requester/ProRow.h"
#include "ui/screens/requester/ResponseRow.h"

#include <QList>
#include <QString>

#include <optional>

namespace velmora::ui::screens {

// Ready-to-show pieces of the requester's view of a request, each a pure reading of the request.

// The map: the request's point, the helper at the track's last point while a helper is on the way
// (the track itself stays drawn after the choice is withdrawn), and the pros with a known position.
components::MapState requestMap(const model::RequestDto& request, const QList<model::LatLon>& track);

// The first `limit` waiting responses, in the service's order.
QList<ResponseRow> pendingResponses(const model::RequestDto& request,
                                    qsizetype limit = std::numeric_limits<qsizetype>::max());
qsizetype pendingCount(const model::RequestDto& request);

// Nobody waiting: whether it is final depends on whether pros were called.
QString noResponsesText(const model::RequestDto& request);

QList<ProRow> proRows(const model::RequestDto& request);

// Nobody from the community is coming: pros called and no response waits.
bool showsNextSteps(const model::RequestDto& request);

// The chosen helper's vehicle with the contact's plate (none: no plate at all); none without a
// chosen helper's vehicle.
std::optional<model::VehicleDto> chosenVehicle(const model::RequestDto& request);

// The last eight lines of the assistant dialogue, oldest first.
QList<DialogLine> dialogLines(const QList<model::AiMessage>& dialog);

// The closed request's line: the reward, then how it ended when there is more to say.
QString closedLine(const model::RequestDto& request);

}  // namespace velmora::ui::screens
