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
//
// The whole-request limit also bounds what asks again for a status Qt holds back (StatusProbe): a
// call still without its status when only `statusQuestionMs()` of its limit is left asks then, and
// no question outlives the call's limit.
struct CallLimits {
    int wholeRequestMs = 30000;
    int connectMs = 10000;
    int streamIdleMs = 180000;
    qint64 answerBytes = 16 * 1024 * 1024;

    // A HEAD's answer is its headers alone: the time a connection may take is ample for it.
    int statusQuestionMs() const { return qMin(connectMs, wholeRequestMs / 3); }
};

}  // namespace velmora::api
