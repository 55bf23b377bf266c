#pragma once

#include "model/SseEventDto.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace velmora::api {

// Incremental reader of a server-sent events stream. Bytes may arrive in chunks cut anywhere,
// also inside a line or between the CR and LF of a line end. Events without a "data" field never
// come out, and an event still open when the stream ends is not delivered.
class SseReader {
public:
    // The data of every event the chunk completes, in order.
    QList<QByteArray> feed(QByteArrayView chunk);

    // The same events decoded; one whose data is not an event record is dropped, so a single bad
    // event never stops the stream.
    QList<model::SseEventDto> events(QByteArrayView chunk);

    // Whether the bytes so far stop inside an event or a line. A stream the service closes on
    // purpose ends between events, so a stream that ends here was cut.
    bool isMidEvent() const { return !partialLine_.isEmpty() || hasData_; }

private:
    // Called with the data of each completed event; the view lives only for the call.
    using EventSink = void (*)(void* context, QByteArrayView data);

    void scan(QByteArrayView chunk, void* context, EventSink sink);
    void takeLine(QByteArrayView line, void* context, EventSink sink);
    void takeField(QByteArrayView line);
    void keepBorrowedData();

    QByteArray partialLine_;
    // An event's data usually is one line, read in place from the bytes being scanned
    // (borrowed_); only data over several lines or chunks is copied into data_.
    QByteArrayView borrowed_;
    QByteArray data_;
    bool hasData_ = false;
    bool borrowing_ = false;
    bool pendingLf_ = false;
    bool atStreamStart_ = true;
};

}  // namespace velmora::api
