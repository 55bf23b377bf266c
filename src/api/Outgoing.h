#pragma once

#include "api/QueryString.h"

#include <QByteArray>
#include <QList>

#include <utility>

namespace velmora::api {

// One request to the service, before the client adds what every request
// carries (base URL, bearer, "Accept", no cookies, no cache, time limits).
struct Outgoing {
    QByteArray verb;
    QByteArray path;  // relative to the base URL and already encoded: "api/requests/7/choose"
    QList<QueryItem> query;
    QByteArray contentType;  // empty: no body and no Content-Type
    QByteArray body;
    QByteArray accept = "application/json";
    QList<std::pair<QByteArray, QByteArray>> headers;  // beyond the ones above
    bool wholeRequestLimit = true;                     // off for a stream, which has only the connect limit
    // Off for an answer that says nothing of the session (the service's version): a session that
    // ended while it was on its way does not void it.
    bool ofTheSession = true;

    Outgoing withQuery(QList<QueryItem> items) && {
        query = std::move(items);
        return std::move(*this);
    }
    Outgoing withJson(QByteArray json) && {
        contentType = "application/json";
        body = std::move(json);
        return std::move(*this);
    }
};

inline Outgoing outgoing(QByteArray verb, QByteArray path) {
    Outgoing out;
    out.verb = std::move(verb);
    out.path = std::move(path);
    return out;
}

}  // namespace velmora::api
