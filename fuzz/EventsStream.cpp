// Feeds the events-stream reader a stream cut into chunks anywhere: inside a line, between CR and
// LF, into empty chunks. The first byte seeds the cuts; the rest is the stream. However the stream
// is cut, the reader must give the same events and the same end state as when it reads it whole,
// also a reader whose size limit is small enough for the fuzzer to reach.

#include "Expect.h"
#include "api/SseReader.h"

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>

namespace {

using velmora::api::SseReader;

// Chunk lengths 0..15 from a small generator, so one seed byte gives a whole cutting pattern.
class Cuts {
public:
    explicit Cuts(std::uint8_t seed) : state_(seed * 2654435761u + 1) {}
    qsizetype next() {
        state_ = state_ * 1103515245u + 12345u;
        return qsizetype((state_ >> 16) % 16);
    }

private:
    std::uint32_t state_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const QByteArrayView stream = velmora::fuzz::bytes(data + 1, size - 1);

    constexpr qsizetype kSmallLimit = 48;
    SseReader whole;
    SseReader wholeSmall(kSmallLimit);
    const QList<QByteArray> expected = whole.feed(stream);
    const QList<QByteArray> expectedSmall = wholeSmall.feed(stream);

    SseReader cut;
    SseReader cutSmall(kSmallLimit);
    SseReader decoding;
    QList<QByteArray> got;
    QList<QByteArray> gotSmall;
    Cuts cuts(data[0]);
    for (qsizetype pos = 0; pos < stream.size();) {
        const QByteArrayView chunk = stream.sliced(pos, std::min(cuts.next(), stream.size() - pos));
        got.append(cut.feed(chunk));
        gotSmall.append(cutSmall.feed(chunk));
        decoding.events(chunk);
        pos += chunk.size();
    }
    velmora::fuzz::expect(got == expected, "a stream cut anywhere gives the events it gives whole");
    velmora::fuzz::expect(cut.isMidEvent() == whole.isMidEvent(), "a stream cut anywhere ends in the same state");
    velmora::fuzz::expect(gotSmall == expectedSmall, "a limited reader gives the same events however cut");
    velmora::fuzz::expect(cutSmall.overflowed() == wholeSmall.overflowed(), "a limit is outgrown however cut");
    for (const QByteArray& event : gotSmall)
        velmora::fuzz::expect(event.size() <= kSmallLimit, "no event outgrows the limit");
    return 0;
}
