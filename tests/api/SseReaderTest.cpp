/*
 * Checks how SseReader::feed splits a byte stream into the data of its events, before any JSON is
 * decoded. The table rows run three ways: whole, cut in two at every offset, and byte by byte with
 * empty chunks between. Two further tests cover the reader's state: whether the bytes stopped
 * inside an event, and whether a size limit was passed. All of them gather their output through
 * collect, and a reader serves one stream only.
 */
#include "api/SseReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::api {
namespace {

using Events = std::vector<std::string>;

struct StreamCase {
    const char* name;
    std::string stream;
    Events events;
};

void PrintTo(const StreamCase& c, std::ostream* os) { *os << c.name; }

// Takes the events gathered so far by value and returns them with the new ones appended, so calls
// on one reader can be chained chunk after chunk.
Events collect(SseReader& reader, std::string_view bytes, Events events = {}) {
    for (const QByteArray& data : reader.feed(QByteArrayView(bytes.data(), qsizetype(bytes.size()))))
        events.push_back(data.toStdString());
    return events;
}

// A blank line delivers the event. In EmptyDataLineKeepsLineBreak the values "a", "" and "" are
// joined by line feeds into "a\n\n". In MixedLineEnds the "\n\r" after b is two line ends, the
// second closing an empty line, while "\r\n" counts as one.
const StreamCase kStreams[] = {
    {"OneEvent", "data: a\n\n", {"a"}},
    {"NoSpaceAfterColon", "data:a\n\n", {"a"}},
    {"OnlyOneSpaceDropped", "data:  a \n\n", {" a "}},
    {"ColonInValue", "data: {\"k\": 1}\n\n", {"{\"k\": 1}"}},
    {"DataLinesJoined", "data: {\"type\":\ndata: \"x\"}\n\n", {"{\"type\":\n\"x\"}"}},
    {"EmptyDataLineKeepsLineBreak", "data: a\ndata\ndata:\n\n", {"a\n\n"}},
    {"EmptyDataIsDelivered", "data:\n\n", {""}},
    {"CrLfLineEnds", "data: a\r\ndata: b\r\n\r\ndata: c\r\n\r\n", {"a\nb", "c"}},
    {"CrLineEnds", "data: a\rdata: b\r\rdata: c\r\r", {"a\nb", "c"}},
    {"MixedLineEnds", "data: a\r\ndata: b\n\rdata: c\r\n\n", {"a\nb", "c"}},
    {"CommentOnlyEventIsNothing", ": ping\n\n:\n\ndata: a\n\n", {"a"}},
    {"CommentInsideEvent", "data: a\n: note\ndata: b\n\n", {"a\nb"}},
    {"OtherFieldsIgnored", "event: x\nid: 7\nretry: 10\nfoo: bar\ndata: a\n\n", {"a"}},
    {"EventWithoutDataIsNothing", "event: x\n\nretry: 5\n\nid: 1\n\n", {}},
    {"FieldNameMustMatchExactly", "data : a\nData: b\ndatas: c\n\n", {}},
    {"ExtraBlankLines", "\n\r\n\rdata: a\n\n\n\ndata: b\n\n", {"a", "b"}},
    {"UnfinishedEventIsHeldBack", "data: a\n\ndata: b\n", {"a"}},
    {"UnfinishedLineIsHeldBack", "data: a", {}},
    {"ByteOrderMarkAtStart",
     "\xEF\xBB\xBF"
     "data: a\n\n",
     {"a"}},
    {"ByteOrderMarkLaterIsPartOfName",
     "data: a\n\n\xEF\xBB\xBF"
     "data: b\n\n",
     {"a"}},
    {"Utf8PassesUnchanged", "data: {\"t\":\"\xD0\x9E\xD1\x88\"}\n\n", {"{\"t\":\"\xD0\x9E\xD1\x88\"}"}},
};

class SseReaderStreams : public testing::TestWithParam<StreamCase> {};

TEST_P(SseReaderStreams, WholeStream) {
    SseReader reader;
    EXPECT_EQ(collect(reader, GetParam().stream), GetParam().events);
}

TEST_P(SseReaderStreams, SplitAtEveryByte) {
    const std::string& stream = GetParam().stream;
    // Some cuts fall between the CR and LF of one line end; the LF that opens the second chunk
    // must not count as a blank line, or the event would be delivered too early.
    for (size_t cut = 0; cut <= stream.size(); ++cut) {
        SseReader reader;
        Events events = collect(reader, std::string_view(stream).substr(0, cut));
        events = collect(reader, std::string_view(stream).substr(cut), events);
        EXPECT_EQ(events, GetParam().events) << "cut at " << cut;
    }
}

TEST_P(SseReaderStreams, OneByteAtATimeWithEmptyChunks) {
    SseReader reader;
    Events events;
    for (char byte : GetParam().stream) {
        events = collect(reader, std::string_view(&byte, 1), events);
        // An empty view carries a null pointer and zero length. It must neither end a line nor
        // make the reader forget a CR it has just seen.
        events = collect(reader, {}, events);
    }
    EXPECT_EQ(events, GetParam().events);
}

TEST(SseReader, KnowsWhenTheBytesStopInsideAnEvent) {
    // Finished comments and fields other than data leave nothing pending, so a stop after them is
    // no loss. A data line without its blank line does, and so does any unfinished line, even a
    // lone colon that could only become a comment.
    const std::pair<std::string_view, bool> cases[] = {
        {"", false},         {"data: a\n\n", false}, {": ping\n", false}, {"event: x\n", false},
        {"data: a\r", true}, {"data: a\n", true},    {"dat", true},       {":", true},
    };
    for (const auto& [stream, midEvent] : cases) {
        SseReader reader;
        collect(reader, stream);
        EXPECT_EQ(reader.isMidEvent(), midEvent) << stream;
    }
}

// With a limit of 10 bytes a line, or an event's data, any longer ends the reading: what came whole
// before it still comes out, then nothing more, however the bytes are cut.
TEST(SseReader, StopsAtALineOrAnEventThatOutgrowsTheLimit) {
    // "data: 123456789" is a line of 15 bytes. "data:12345" is exactly 10 and passes as a line,
    // but two of them join to 5 + 1 + 5 = 11 bytes of data. Twelve empty data lines join to 11
    // line feeds, one too many, while eleven give the 10 that still fit.
    const struct {
        std::string_view stream;
        Events events;
        bool overflows;
    } cases[] = {
        {"data: a\n\ndata: 123456789\n\ndata: b\n\n", {"a"}, true},
        {"data: a\n\n: a comment far too long\n\ndata: b\n\n", {"a"}, true},
        {"data: a\n\ndata: 1234567", {"a"}, true},  // a line that never ends
        {"data:12345\ndata:12345\n\ndata: b\n\n", {}, true},
        {"data:\ndata:\ndata:\ndata:\ndata:\ndata:\ndata:\ndata:\ndata:\ndata:\ndata:\ndata:\n\n", {}, true},
        // Up to the limit, line ends not counted.
        {"data:12345\r\ndata:1234\r\n\r\ndata:67890\r\r", {"12345\n1234", "67890"}, false},
        {"data:\ndata:\ndata:\ndata:\ndata:\ndata:\ndata:\ndata:\ndata:\ndata:\ndata:\n\n",
         {std::string(10, '\n')},
         false},
    };
    for (const auto& c : cases) {
        for (const std::size_t piece : {std::size_t(1), std::size_t(3), c.stream.size()}) {
            SseReader reader(10);
            Events events;
            // substr clamps at the end, so the last piece may be shorter than the others.
            for (std::size_t at = 0; at < c.stream.size(); at += piece)
                events = collect(reader, c.stream.substr(at, piece), events);
            EXPECT_EQ(events, c.events) << c.stream << " in pieces of " << piece;
            EXPECT_EQ(reader.overflowed(), c.overflows) << c.stream << " in pieces of " << piece;
        }
    }
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Framing, SseReaderStreams, testing::ValuesIn(kStreams),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::api
