#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace velmora::api {

inline bool isSuccessStatus(int status) { return status >= 200 && status <= 299; }

// A complete answer of the service: its status, Content-Type and whole body.
struct HttpAnswer {
    qint32 status = 0;
    QByteArray contentType;
    QByteArray body;

    bool isSuccess() const { return isSuccessStatus(status); }
};

}  // namespace velmora::api
