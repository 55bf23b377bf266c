#pragma once

#include "async/Wait.h"

#include <QCoro/QCoroTask>
#include <QNetworkReply>
#include <QPointer>

namespace velmora::api {

// Owns a reply for the extent of one call: deleted later (never inside its own
// signal), and not at all when its network manager took it down first.
class OwnedReply {
public:
    explicit OwnedReply(QNetworkReply* reply) : reply_(reply) {}
    ~OwnedReply() {
        if (reply_)
            reply_->deleteLater();
    }
    OwnedReply(const OwnedReply&) = delete;
    OwnedReply& operator=(const OwnedReply&) = delete;

    QNetworkReply* get() const { return reply_; }

private:
    QPointer<QNetworkReply> reply_;
};

// Suspends until the reply finishes or emits one of `signals` (say
// &QNetworkReply::readyRead for a stream). A cancel of the waiting child aborts
// the reply (it is never deleted here) and this throws async::Cancelled.
template <typename... Signals>
QCoro::Task<> untilReply(QNetworkReply* reply, Signals... signals) {
    const QPointer<QNetworkReply> alive(reply);
    async::Wait wait([alive] {
        if (alive)
            alive->abort();
    });
    wait.wakeOn(reply, &QNetworkReply::finished, signals...);
    wait.skipIf(reply->isFinished());
    co_await wait;
}

}  // namespace velmora::api
