#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace velmora::api {

// A complete answer of the service: its status, Content-Type and whole body.
struct HttpAnswer {
    qint32 status = 0;
    QByteArray contentType;
    QByteArray body;

    bool isSuccess() const { return status >= 200 && status <= 299; }
};

}  // namespace velmora::api
