#pragma once

#include "api/Outgoing.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QNetworkReply;

namespace velmora::api {

// Qt's HTTP layer keeps the status and headers of a 401 or 407 back until the whole body has come (it
// would answer an authentication challenge with them), and no setting of Qt changes that: such an
// answer cut short, reset, or whose body never ends fails as a broken connection without any status.
// What it said is asked again of the service, by an answer that has no body to wait for.

// Remembers on the reply when its request has gone out.
void noteWhenSent(QNetworkReply* reply);

// The reply failed without a status after its request had gone out: what Qt held back may have been a
// 401 or a 407.
bool mayHideStatus(const QNetworkReply& reply);

// Asks again for the status a failed call may hide: HEAD of `question`, whose answer ends with its
// headers, so that Qt hands its status over however the body would have gone; where the service answers
// the HEAD with a status that says nothing of the session (it serves no HEAD there: 404, 405, 501…),
// GET of the same target. Only a 401 or a 407 is an outcome. Every call that failed for the same
// question and token while it runs waits on it; it deletes itself once it knows.
class StatusProbe : public QObject {
public:
    using Send = std::function<QNetworkReply*(const Outgoing&)>;

    // `limitMs`: all of its requests together, whole.
    StatusProbe(Outgoing question, std::optional<QString> token, Send send, int limitMs, QObject* parent);

    bool asks(const Outgoing& question, const std::optional<QString>& token) const;
    // Set just before the probe goes: a 401 or 407, or none.
    std::shared_ptr<const std::optional<int>> outcome() const { return outcome_; }

private:
    void ask(const QByteArray& verb);
    void read(QNetworkReply* reply);
    void settle(std::optional<int> status);

    Outgoing question_;
    std::optional<QString> token_;
    Send send_;
    QDeadlineTimer deadline_;
    std::shared_ptr<std::optional<int>> outcome_ = std::make_shared<std::optional<int>>();
};

}  // namespace velmora::api
