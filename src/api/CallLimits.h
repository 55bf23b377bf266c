#pragma once

#include <QtGlobal>

namespace velmora::api {

// Time limits of a service call, in milliseconds. The whole-request limit
// covers sending the request and receiving the whole answer; the connect limit
// covers opening the connection. Calls have no idle (read) limit.
//
// The events stream has no whole-request limit but an idle one: a stream that
// brings not one byte for that long (the service's keep-alive comments count)
// is taken for a connection that died unseen, say after a change of network,
// and is dropped, so that the collector connects anew instead of waiting deaf.
//
// An answer is read up to `answerBytes`; a larger one is aborted and the call
// fails. The events stream is bounded per event instead (SseReader), its error
// answers like any other.
struct CallLimits {
    int wholeRequestMs = 30000;
    int connectMs = 10000;
    int streamIdleMs = 180000;
    qint64 answerBytes = 16 * 1024 * 1024;
};

}  // namespace velmora::api
