#include "api/AnswerSize.h"

#include <QNetworkReply>

#include <utility>

namespace velmora::api {

namespace {

// How far Qt may read ahead of us: a few socket reads' worth, enough to keep a large answer flowing.
constexpr qint64 kAnswerReadAhead = 256 * 1024;

}  // namespace

BoundedBody::BoundedBody(QNetworkReply* reply, qint64 maxBytes) : QObject(reply), reply_(reply), maxBytes_(maxBytes) {
    reply->setReadBufferSize(kAnswerReadAhead);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
        bool stated = false;
        const qint64 promised = reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong(&stated);
        if (stated && promised > maxBytes_)
            refuse();
    });
    connect(reply, &QNetworkReply::readyRead, this, &BoundedBody::readArrived);
    // Qt holds back readyRead for some error statuses while it still buffers their bodies; its progress
    // counts them all the same.
    connect(reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (received > maxBytes_)
            refuse();
    });
    // A reply whose status came first may hold some of its body already.
    readArrived();
}

QByteArray BoundedBody::take() {
    readArrived();
    return std::exchange(body_, {});
}

void BoundedBody::readArrived() {
    if (tooLarge_)
        return;
    body_ += reply_->readAll();
    if (body_.size() > maxBytes_)
        refuse();
}

void BoundedBody::refuse() {
    tooLarge_ = true;
    body_ = {};
    // Closing drops whatever Qt still queues for the reply on its way to the abort.
    if (!reply_->isFinished())
        reply_->abort();
    reply_->close();
}

}  // namespace velmora::api
