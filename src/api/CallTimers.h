#pragma once

#include "api/CallLimits.h"

class QNetworkReply;

namespace velmora::api {

// Puts our own time limits on one reply (Qt's transfer timeout measures only
// idle time, so it cannot bound a whole exchange). The whole-request timer runs
// from now; the connect timer from the moment a socket starts connecting until
// the request has gone out. Either one aborts the reply. The timers are
// children of the reply. wholeRequest false: only the connect limit applies.
void armTimers(QNetworkReply* reply, const CallLimits& limits, bool wholeRequest);

}  // namespace velmora::api
