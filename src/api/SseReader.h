#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

namespace velmora::api {

// Incremental framer of a server-sent events stream. Bytes may arrive in chunks cut anywhere,
// also inside a line or between the CR and LF of a line end; feed() returns the data of every
// event the chunk completes, in order. Events without a "data" field never come out, and an
// event still open when the stream ends is not delivered.
class SseReader {
public:
    QList<QByteArray> feed(QByteArrayView chunk);

private:
    void takeLine(QByteArrayView line, QList<QByteArray>& events);
    void takeField(QByteArrayView line);
    void endEvent(QList<QByteArray>& events);

    QByteArray m_partialLine;
    QByteArray m_data;
    bool m_hasData = false;
    bool m_pendingLf = false;
    bool m_atStreamStart = true;
};

}  // namespace velmora::api
