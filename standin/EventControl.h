#pragma once

namespace velmora::standin {

class Server;

// A lost connection on demand, for end-to-end tests of a client that must reconnect and catch up. Only a
// stand-in started with "--test-controls on" has these paths, only a caller on loopback who knows the
// stand-in's secret may use them, and the service's own clients never see them.
//
//     POST /standin/events/cut     {"secret":"…"}  drops every open events stream and keeps new ones out
//     POST /standin/events/resume  {"secret":"…"}  lets events streams in again
void addEventControlRoutes(Server& server);

}  // namespace velmora::standin
