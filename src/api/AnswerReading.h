#pragma once

#include "api/ApiException.h"
#include "api/HttpAnswer.h"
#include "model/Codec.h"

#include <QByteArrayView>

namespace velmora::api {

// "application/json" or any "application/...+json", parameters ignored.
bool isJsonType(QByteArrayView contentType);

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

} // namespace velmora::api
