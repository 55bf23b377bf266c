#include "api/SseReader.h"

#include "api/Log.h"
#include "model/Codec.h"
#include "model/DecodeError.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace velmora::api {

namespace {

constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");
constexpr QByteArrayView kDataField("data");

// The next line end in a chunk. The service ends lines with LF alone, so CRs are looked for once
// per chunk and again only after one was passed, which keeps the search at memchr's speed.
class LineEnds {
public:
    explicit LineEnds(QByteArrayView chunk) : chunk_(chunk) {}

    qsizetype from(qsizetype pos) {
        if (nextCr_ != kNone && nextCr_ < pos)
            nextCr_ = find('\r', pos);
        if (nextLf_ != kNone && nextLf_ < pos)
            nextLf_ = find('\n', pos);
        const qsizetype hit = std::min(nextCr_, nextLf_);
        return hit == kNone ? -1 : hit;
    }

private:
    static constexpr qsizetype kNone = std::numeric_limits<qsizetype>::max();

    qsizetype find(char c, qsizetype pos) const {
        const void* hit = std::memchr(chunk_.data() + pos, c, std::size_t(chunk_.size() - pos));
        return hit ? static_cast<const char*>(hit) - chunk_.data() : kNone;
    }

    QByteArrayView chunk_;
    qsizetype nextCr_ = -1;
    qsizetype nextLf_ = -1;
};

}  // namespace

QList<QByteArray> SseReader::feed(QByteArrayView chunk) {
    QList<QByteArray> events;
    scan(chunk, &events, [](void* context, QByteArrayView data) {
        static_cast<QList<QByteArray>*>(context)->append(data.toByteArray());
    });
    return events;
}

QList<model::SseEventDto> SseReader::events(QByteArrayView chunk) {
    QList<model::SseEventDto> events;
    // The service's events take around a hundred bytes: room for one per 32 bytes spares the list's
    // regrowth in a chunk of many.
    events.reserve(chunk.size() / 32);
    scan(chunk, &events, [](void* context, QByteArrayView data) {
        try {
            static_cast<QList<model::SseEventDto>*>(context)->append(model::decode<model::SseEventDto>(data));
        } catch (const model::DecodeError& e) {
            qCWarning(apiLog) << "an event that does not decode is dropped:" << e.what();
        }
    });
    return events;
}

void SseReader::scan(QByteArrayView chunk, void* context, EventSink sink) {
    qsizetype pos = 0;
    if (pendingLf_ && !chunk.isEmpty()) {
        // The previous chunk ended on a CR: an LF right here belongs to that same line end.
        pendingLf_ = false;
        if (chunk.front() == '\n')
            pos = 1;
    }
    LineEnds lineEnds(chunk);
    while (pos < chunk.size() && !overflowed_) {
        const qsizetype lineEnd = lineEnds.from(pos);
        // One comparison a line: the line's length so far, whether or not its end is in this chunk.
        if (partialLine_.size() + (lineEnd < 0 ? chunk.size() : lineEnd) - pos > maxEventBytes_) {
            overflow();
            return;
        }
        if (lineEnd < 0) {
            partialLine_.append(chunk.sliced(pos));
            break;
        }
        const QByteArrayView piece = chunk.sliced(pos, lineEnd - pos);
        if (partialLine_.isEmpty()) {
            takeLine(piece, context, sink);
        } else {
            partialLine_.append(piece);
            takeLine(partialLine_, context, sink);
            keepBorrowedData();
            partialLine_.clear();
        }
        pos = lineEnd + 1;
        if (chunk[lineEnd] == '\r') {
            if (pos == chunk.size())
                pendingLf_ = true;
            else if (chunk[pos] == '\n')
                ++pos;
        }
    }
    // The chunk goes away after this call; an event still open keeps its data.
    keepBorrowedData();
}

void SseReader::takeLine(QByteArrayView line, void* context, EventSink sink) {
    if (atStreamStart_) {
        atStreamStart_ = false;
        if (line.startsWith(kByteOrderMark))
            line = line.sliced(kByteOrderMark.size());
    }
    if (line.isEmpty()) {
        if (hasData_)
            sink(context, borrowing_ ? borrowed_ : QByteArrayView(data_));
        hasData_ = false;
        borrowing_ = false;
        data_.truncate(0);
    } else if (line.front() != ':') {
        takeField(line);
    }
}

void SseReader::takeField(QByteArrayView line) {
    // Only the data matters here: an event's kind travels inside it, and the stream is never
    // resumed, so "event", "id" and "retry" change nothing. The name is what stands before the
    // first colon, or the whole line.
    if (!line.startsWith(kDataField))
        return;
    QByteArrayView value = line.sliced(kDataField.size());
    if (!value.isEmpty()) {
        if (value.front() != ':')
            return;
        value = value.sliced(1);
    }
    if (value.startsWith(' '))
        value = value.sliced(1);
    if (!hasData_) {
        borrowed_ = value;
        borrowing_ = true;
        hasData_ = true;
        return;
    }
    const qsizetype held = borrowing_ ? borrowed_.size() : data_.size();
    if (held + 1 + value.size() > maxEventBytes_) {
        overflow();
        return;
    }
    keepBorrowedData();
    data_.append('\n');
    data_.append(value);
}

void SseReader::overflow() {
    qCWarning(apiLog) << "an event past" << maxEventBytes_ << "bytes ends the stream";
    overflowed_ = true;
    partialLine_ = {};
    data_ = {};
    borrowed_ = {};
    borrowing_ = false;
    hasData_ = false;
}

void SseReader::keepBorrowedData() {
    if (!borrowing_)
        return;
    data_.append(borrowed_);
    borrowed_ = {};
    borrowing_ = false;
}

}  // namespace velmora::api
