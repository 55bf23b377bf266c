#pragma once

#include "api/CallLimits.h"

class QNetworkReply;

namespace velmora::api {

// Puts our own time limits on one reply (Qt's transfer timeout measures only
// idle time, so it cannot bound a whole exchange). The whole-request timer runs
// from now; the connect timer too, until the request has gone out (a connection
// to open or to wait for counts alike). Either one aborts the reply. The timers are
// children of the reply. wholeRequest false: only the connect limit applies.
void armTimers(QNetworkReply* reply, const CallLimits& limits, bool wholeRequest);

// Aborts the reply once `idleMs` pass without its status or a byte of its body;
// every arrival starts the wait anew.
void armIdleLimit(QNetworkReply* reply, int idleMs);

// Aborts the reply unless it finishes within `ms` from now.
void armDeadline(QNetworkReply* reply, int ms);

}  // namespace velmora::api
