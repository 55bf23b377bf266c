#include "api/AnswerSize.h"

#include <QNetworkReply>

namespace velmora::api {

namespace {

constexpr char kTooLarge[] = "velmora.answerTooLarge";

void refuse(QNetworkReply* reply) {
    if (reply->isFinished())
        return;
    reply->setProperty(kTooLarge, true);
    reply->abort();
}

}  // namespace

void armSizeLimit(QNetworkReply* reply, qint64 maxBytes) {
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes] {
        bool stated = false;
        const qint64 promised = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&stated);
        if (stated && promised > maxBytes)
            refuse(reply);
    });
    // Qt holds back readyRead for some error statuses while it still buffers their bodies; its progress
    // counts them all the same.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, maxBytes] {
        if (reply->bytesAvailable() > maxBytes)
            refuse(reply);
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [reply, maxBytes](qint64 received, qint64) {
        if (received > maxBytes)
            refuse(reply);
    });
}

bool wasTooLarge(const QNetworkReply& reply) { return reply.property(kTooLarge).toBool(); }

}  // namespace velmora::api
