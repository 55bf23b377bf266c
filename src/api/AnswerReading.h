#pragma once

#include "api/ApiException.h"
#include "api/HttpAnswer.h"
#include "model/Codec.h"

#include <QByteArrayView>

class QNetworkReply;

namespace velmora::api {

class BoundedBody;

// The answer of a finished reply, its body as `body` read it. A status outside 2xx is always an
// answer, with an empty body when its body did not come whole. Otherwise raises the network
// ApiException when there is none: no status line came, or the body did not arrive whole; and the
// too-large one when the reply was aborted for its size.
HttpAnswer answerOf(QNetworkReply* reply, BoundedBody& body);

// "application/json" or any "application/...+json", parameters ignored.
bool isJsonType(QByteArrayView contentType);

// "text/event-stream", parameters such as a charset ignored.
bool isEventStreamType(QByteArrayView contentType);

// The failure a non-2xx answer stands for: its status with the service's error
// body, or the "http_<status>" / "Ошибка <status>" payload when the body is not one.
ApiException failureOf(const HttpAnswer& answer);

// The body of a 2xx JSON answer; any other answer raises as a failed call.
QByteArray jsonBodyOf(const HttpAnswer& answer);

// A 2xx body as the expected record; one that does not decode is the network failure.
template <class T>
T decodeResult(QByteArrayView body) {
    try {
        return model::decode<T>(body);
    } catch (const model::DecodeError&) {
        throw ApiException::network();
    }
}

// A record as a request body; one that cannot be written is the network failure.
template <class T>
QByteArray encodeBody(const T& record) {
    try {
        return model::encode(record);
    } catch (const model::EncodeError&) {
        throw ApiException::network();
    }
}

}  // namespace velmora::api
