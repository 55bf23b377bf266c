#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <utility>

namespace velmora::test {

// One request exactly as it reached the FakeService.
struct RecordedRequest {
    QByteArray method;
    QByteArray target;                                 // the raw request target: path and query, encoded as sent
    QList<std::pair<QByteArray, QByteArray>> headers;  // in arrival order
    QByteArray body;

    QByteArray path() const;
    QByteArray query() const;  // after "?", empty without one
    // Header names compare case-insensitively; header() gives the first value.
    bool hasHeader(QByteArrayView name) const;
    QByteArray header(QByteArrayView name) const;
};

}  // namespace velmora::test
