#pragma once

namespace velmora::standin {

class Server;

// What the service's staff would do with a professional application, for tests and demos: a test
// that knows the stand-in's secret connects or rejects the latest application of a user, and the
// user hears of it through the events stream.
//
//     POST /standin/pro-decision {"login":"driver","secret":"…","status":"connected"}
void addProDecisionRoutes(Server& server);

}  // namespace velmora::standin
