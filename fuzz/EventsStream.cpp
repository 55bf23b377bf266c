// Feeds the events-stream reader a stream cut into chunks anywhere: inside a line, between CR and
// LF, into empty chunks. The first byte seeds the cuts; the rest is the stream. However the stream
// is cut, the reader must give the same events and the same end state as when it reads it whole.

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

    SseReader whole;
    const QList<QByteArray> expected = whole.feed(stream);

    SseReader cut;
    SseReader decoding;
    QList<QByteArray> got;
    Cuts cuts(data[0]);
    for (qsizetype pos = 0; pos < stream.size();) {
        const QByteArrayView chunk = stream.sliced(pos, std::min(cuts.next(), stream.size() - pos));
        got.append(cut.feed(chunk));
        decoding.events(chunk);
        pos += chunk.size();
    }
    velmora::fuzz::expect(got == expected, "a stream cut anywhere gives the events it gives whole");
    velmora::fuzz::expect(cut.isMidEvent() == whole.isMidEvent(), "a stream cut anywhere ends in the same state");
    return 0;
}
