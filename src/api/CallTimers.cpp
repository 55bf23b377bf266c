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

void armTimers(QNetworkReply* reply, const CallLimits& limits, bool wholeRequest) {
    if (wholeRequest)
        QTimer::singleShot(limits.wholeRequestMs, reply, [reply] { expire(reply); });

    auto* connect = new QTimer(reply);
    connect->setSingleShot(true);
    connect->setInterval(limits.connectMs);
    QObject::connect(connect, &QTimer::timeout, reply, [reply] { expire(reply); });
    QObject::connect(reply, &QNetworkReply::socketStartedConnecting, connect, qOverload<>(&QTimer::start));
    for (const auto connected : {&QNetworkReply::requestSent, &QNetworkReply::encrypted,
                                 &QNetworkReply::metaDataChanged, &QNetworkReply::finished})
        QObject::connect(reply, connected, connect, &QTimer::stop);
    QObject::connect(reply, &QNetworkReply::readyRead, connect, &QTimer::stop);
    QObject::connect(reply, &QNetworkReply::uploadProgress, connect, &QTimer::stop);
}

}  // namespace velmora::api
