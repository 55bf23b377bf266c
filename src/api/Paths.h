/*
 * Builds the relative paths of calls on one request or vehicle; a suffix brings its own leading
 * slash and goes in unencoded.
 */
#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace velmora::api {

// "api/requests/<id><suffix>", the id in signed decimal.
inline QByteArray requestPath(qint64 id, QByteArrayView suffix = {}) {
    return "api/requests/" + QByteArray::number(id) + suffix.toByteArray();
}

// "api/me/vehicles/<id><suffix>".
inline QByteArray vehiclePath(qint64 id, QByteArrayView suffix = {}) {
    return "api/me/vehicles/" + QByteArray::number(id) + suffix.toByteArray();
}

}  // namespace velmora::api
