#pragma once

#include "async/Cancelled.h"

namespace velmora::api {

// Raised by a call whose answer came after the session that sent it ended: the user signed out, or
// another sign-in stored its own token. A kind of cancellation, so the handlers that show failures
// let it pass and a task scope ends the task quietly; a caller that must go on catches it by name.
struct SessionEnded : async::Cancelled {};

}  // namespace velmora::api
