#pragma once

#include "model/SseEventDto.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace velmora::api {

// Incremental reader of a server-sent events stream. Bytes may arrive in chunks cut anywhere,
// also inside a line or between the CR and LF of a line end. Events without a "data" field never
// come out, and an event still open when the stream ends is not delivered.
//
// A line, or the data of one event, that grows past a limit stops the reader: nothing more comes
// out, and the stream is to be given up. The service's events are small; a stream that sends
// megabytes without a line end or a blank line is broken or hostile, and would otherwise be held
// in memory without end.
class SseReader {
public:
    // The longest line, and the longest data of one event, in bytes.
    static constexpr qsizetype kMaxEventBytes = 1024 * 1024;

    explicit SseReader(qsizetype maxEventBytes = kMaxEventBytes) : maxEventBytes_(maxEventBytes) {}

    // The data of every event the chunk completes, in order.
    QList<QByteArray> feed(QByteArrayView chunk);

    // The same events decoded; one whose data is not an event record is dropped, so a single bad
    // event never stops the stream.
    QList<model::SseEventDto> events(QByteArrayView chunk);

    // Whether the bytes so far stop inside an event or a line. A stream the service closes on
    // purpose ends between events, so a stream that ends here was cut.
    bool isMidEvent() const { return !partialLine_.isEmpty() || hasData_; }

    // Whether a line or an event outgrew the limit; the reader then takes no more bytes. The events
    // the same chunk completed before it still came out.
    bool overflowed() const { return overflowed_; }

private:
    // Called with the data of each completed event; the view lives only for the call.
    using EventSink = void (*)(void* context, QByteArrayView data);

    void scan(QByteArrayView chunk, void* context, EventSink sink);
    void takeLine(QByteArrayView line, void* context, EventSink sink);
    void takeField(QByteArrayView line);
    void keepBorrowedData();
    void overflow();

    qsizetype maxEventBytes_;
    QByteArray partialLine_;
    // An event's data usually is one line, read in place from the bytes being scanned
    // (borrowed_); only data over several lines or chunks is copied into data_.
    QByteArrayView borrowed_;
    QByteArray data_;
    bool hasData_ = false;
    bool borrowing_ = false;
    bool pendingLf_ = false;
    bool atStreamStart_ = true;
    bool overflowed_ = false;
};

}  // namespace velmora::api
