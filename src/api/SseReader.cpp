#include "api/SseReader.h"

#include "model/Codec.h"
#include "model/DecodeError.h"

#include <algorithm>
#include <utility>

namespace velmora::api {

namespace {

constexpr QByteArrayView kByteOrderMark("\xEF\xBB\xBF");

qsizetype findLineEnd(QByteArrayView chunk, qsizetype from) {
    const auto* begin = chunk.data();
    const auto* end = begin + chunk.size();
    const auto* hit = std::find_if(begin + from, end, [](char c) { return c == '\n' || c == '\r'; });
    return hit == end ? -1 : hit - begin;
}

}  // namespace

QList<QByteArray> SseReader::feed(QByteArrayView chunk) {
    QList<QByteArray> events;
    qsizetype pos = 0;
    if (pendingLf_ && !chunk.isEmpty()) {
        // The previous chunk ended on a CR: an LF right here belongs to that same line end.
        pendingLf_ = false;
        if (chunk.front() == '\n')
            pos = 1;
    }
    while (pos < chunk.size()) {
        const qsizetype lineEnd = findLineEnd(chunk, pos);
        if (lineEnd < 0) {
            partialLine_.append(chunk.sliced(pos));
            break;
        }
        const QByteArrayView piece = chunk.sliced(pos, lineEnd - pos);
        if (partialLine_.isEmpty()) {
            takeLine(piece, events);
        } else {
            partialLine_.append(piece);
            takeLine(partialLine_, events);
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
    return events;
}

QList<model::SseEventDto> SseReader::events(QByteArrayView chunk) {
    QList<model::SseEventDto> events;
    for (const QByteArray& data : feed(chunk)) {
        try {
            events.append(model::decode<model::SseEventDto>(data));
        } catch (const model::DecodeError&) {}
    }
    return events;
}

void SseReader::takeLine(QByteArrayView line, QList<QByteArray>& events) {
    if (atStreamStart_) {
        atStreamStart_ = false;
        if (line.startsWith(kByteOrderMark))
            line = line.sliced(kByteOrderMark.size());
    }
    if (line.isEmpty())
        endEvent(events);
    else if (line.front() != ':')
        takeField(line);
}

void SseReader::takeField(QByteArrayView line) {
    const qsizetype colon = line.indexOf(':');
    const QByteArrayView name = colon < 0 ? line : line.first(colon);
    // Only the data matters here: an event's kind travels inside it, and the stream is never
    // resumed, so "event", "id" and "retry" change nothing.
    if (name != "data")
        return;
    QByteArrayView value = colon < 0 ? QByteArrayView() : line.sliced(colon + 1);
    if (value.startsWith(' '))
        value = value.sliced(1);
    if (hasData_)
        data_.append('\n');
    data_.append(value);
    hasData_ = true;
}

void SseReader::endEvent(QList<QByteArray>& events) {
    if (hasData_)
        events.append(std::exchange(data_, QByteArray()));
    hasData_ = false;
}

}  // namespace velmora::api
