#include "api/CallTimers.h"

#include <QNetworkReply>
#include <QTimer>

namespace velmora::api {

namespace {

void expire(QNetworkReply* reply) {
    if (!reply->isFinished())
        reply->abort();
}

}  // namespace

void armDeadline(QNetworkReply* reply, int ms) {
    QTimer::singleShot(ms, reply, [reply] { expire(reply); });
}

void armIdleLimit(QNetworkReply* reply, int idleMs) {
    auto* idle = new QTimer(reply);
    idle->setSingleShot(true);
    idle->setInterval(idleMs);
    QObject::connect(idle, &QTimer::timeout, reply, [reply] { expire(reply); });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, idle, qOverload<>(&QTimer::start));
    QObject::connect(reply, &QNetworkReply::readyRead, idle, qOverload<>(&QTimer::start));
    QObject::connect(reply, &QNetworkReply::finished, idle, &QTimer::stop);
    idle->start();
}

void armTimers(QNetworkReply* reply, const CallLimits& limits, bool wholeRequest) {
    if (wholeRequest)
        armDeadline(reply, limits.wholeRequestMs);

    auto* connect = new QTimer(reply);
    connect->setSingleShot(true);
    connect->setInterval(limits.connectMs);
    QObject::connect(connect, &QTimer::timeout, reply, [reply] { expire(reply); });
    // Running from now rather than from the socket's start: Qt may queue the request on a connection
    // that an earlier reply left connecting, and no start is signalled for this reply then.
    connect->start();
    for (const auto connected : {&QNetworkReply::requestSent, &QNetworkReply::encrypted,
                                 &QNetworkReply::metaDataChanged, &QNetworkReply::finished})
        QObject::connect(reply, connected, connect, &QTimer::stop);
    QObject::connect(reply, &QNetworkReply::readyRead, connect, &QTimer::stop);
    QObject::connect(reply, &QNetworkReply::uploadProgress, connect, &QTimer::stop);
}

}  // namespace velmora::api
