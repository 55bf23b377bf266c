#pragma once

#include <cstdint>
#include <string>

#include "standin/ServiceClient.h"

namespace velmora::test {

// The steps of a request that a window's test takes on the service, on the clients of phones signed in
// there, so that the window meets the request as far as it got.

// The driver's published request at the breakdown; its id.
std::int64_t publishRequest(standin::testing::ServiceClient& driver, double lat, double lon);

// The driver chooses the helper who responded first; the meet code, which the driver's view shows and
// the helper types on meeting.
std::string chooseTheFirstResponse(standin::testing::ServiceClient& driver, std::int64_t id);

// The helper responds and the driver chooses them; the meet code.
std::string giveToTheHelper(standin::testing::ServiceClient& driver, standin::testing::ServiceClient& helper,
                            std::int64_t id);

}  // namespace velmora::test
