#pragma once

namespace velmora::standin {

class Server;

// What an end-to-end test makes happen instead of waiting for it: a lost connection, for a client that
// must reconnect and catch up, and the end of a search, for a client that must show it ended. Only a
// stand-in started with "--test-controls on" has these paths, only a caller on loopback who knows the
// stand-in's secret may use them, and the service's own clients never see them.
//
//     POST /standin/events/cut     {"secret":"…"}  drops every open events stream and keeps new ones out
//     POST /standin/events/resume  {"secret":"…"}  lets events streams in again
//     POST /standin/searches/end   {"secret":"…"}  ends every open search now, as its lifetime running out
void addTestControlRoutes(Server& server);

}  // namespace velmora::standin
