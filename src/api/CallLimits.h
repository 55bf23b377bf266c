#pragma once

namespace velmora::api {

// Time limits of a service call, in milliseconds. The whole-request limit
// covers sending the request and receiving the whole answer; the connect limit
// covers opening the connection. There is no idle (read) limit.
struct CallLimits {
    int wholeRequestMs = 30000;
    int connectMs = 10000;
};

}  // namespace velmora::api
