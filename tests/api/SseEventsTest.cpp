/*
 * Feeds event-stream bytes to SseReader::events and compares the decoded events with a table of
 * expectations. Both parameterized tests run on each row of kCases: one hands the stream over
 * whole, the other cuts it in two at every offset. Rows that expect fewer events than their stream
 * holds show that undecodable data is dropped without ending the reading.
 */
#include "api/SseReader.h"

#include "model/Codec.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora::model {
// Found by argument-dependent lookup, so it has to stand in the namespace of SseEventDto; a failed
// comparison then shows the event in its encoded form.
void PrintTo(const SseEventDto& event, std::ostream* os) { *os << encode(event).toStdString(); }
}  // namespace velmora::model

namespace velmora::api {
namespace {

using model::RequestState;
using model::ResponseStatus;
using model::SseEventDto;

struct EventsCase {
    const char* name;
    QByteArray stream;
    QList<SseEventDto> events;
};

void PrintTo(const EventsCase& c, std::ostream* os) { *os << c.name; }

// Two data lines are joined by a line feed, which JSON takes as whitespace between members.
// MissingOrWrongTypeDropped holds five events, each failing in its own way: no type, a numeric
// type, a string for requestId, an array at the top, and empty data.
const EventsCase kCases[] = {
    {"BadJsonBetweenGoodOnes",
     "data: {\"type\":\"connected\"}\n\ndata: not json\n\ndata: {\"type\":\"me.updated\"}\n\n",
     {{.type = "connected"}, {.type = "me.updated"}}},
    {"JsonOverTwoDataLines",
     "data: {\"type\":\"response.new\",\ndata: \"requestId\":42}\n\n",
     {{.type = "response.new", .requestId = 42}}},
    {"AllFieldsRead",
     "data: {\"type\":\"response.status\",\"requestId\":7,\"responseId\":9,\"state\":\"chosen\",\"wave\":2,"
     "\"status\":\"chosen\",\"lat\":55.75,\"lon\":37.61,\"at\":\"2026-01-01T10:00:00Z\",\"extra\":[1]}\n\n",
     {{.type = "response.status",
       .requestId = 7,
       .responseId = 9,
       .state = RequestState::CHOSEN,
       .wave = 2,
       .status = ResponseStatus::CHOSEN,
       .lat = 55.75,
       .lon = 37.61,
       .at = "2026-01-01T10:00:00Z"}}},
    {"UnknownStateDropped",
     "data: {\"type\":\"request.updated\",\"state\":\"flying\"}\n\ndata: {\"type\":\"track.point\"}\n\n",
     {{.type = "track.point"}}},
    {"MissingOrWrongTypeDropped",
     "data: {\"requestId\":1}\n\ndata: {\"type\":5}\n\ndata: {\"type\":\"a\",\"requestId\":\"1\"}\n\n"
     "data: [{\"type\":\"a\"}]\n\ndata:\n\n",
     {}},
    {"CommentsAndNamesOnly", ": ping\n\nevent: connected\nid: 3\n\nretry: 1000\n\n", {}},
};

class SseReaderEvents : public testing::TestWithParam<EventsCase> {};

TEST_P(SseReaderEvents, DecodesOrDrops) {
    SseReader reader;
    EXPECT_EQ(reader.events(GetParam().stream), GetParam().events);
}

// Events are decoded straight from the bytes of the chunk when they can be; data that a cut
// leaves open must survive until the next chunk completes it.
TEST_P(SseReaderEvents, SameEventsWhereverTheChunksAreCut) {
    const QByteArray& stream = GetParam().stream;
    // The last cut equals the size, so the first and last rounds also try an empty chunk on either
    // side.
    for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
        SseReader reader;
        QList<SseEventDto> events = reader.events(QByteArrayView(stream).first(cut));
        // The same reader has to take the second part, because it holds what the cut left open.
        events += reader.events(QByteArrayView(stream).sliced(cut));
        EXPECT_EQ(events, GetParam().events) << "cut at " << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(Decoding, SseReaderEvents, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::api
