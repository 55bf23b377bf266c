/*
 * Learns the status of a call that ended without one by asking for it again. Signals of a reply
 * set a property on it once its request is out, and a reply with that mark but no status is a case
 * for a probe. The probe sends HEAD, may go on to GET, and leaves a 401, a 407 or nothing in an
 * outcome it shares with those who wait.
 */
#include "api/WithheldStatus.h"

#include "api/CallTimers.h"
#include "api/HttpAnswer.h"

#include <QNetworkReply>

namespace velmora::api {

namespace {

constexpr char kSentProperty[] = "velmoraRequestSent";

bool isWithheldKind(int status) { return status == 401 || status == 407; }

QByteArray targetOf(const Outgoing& out) { return out.path + '?' + encodeQuery(out.query); }

}  // namespace

void noteWhenSent(QNetworkReply* reply) {
    QObject::connect(reply, &QNetworkReply::requestSent, reply, [reply] { reply->setProperty(kSentProperty, true); });
    // Qt tells a write with an empty body (OneShotBody) as sent only by its upload's end.
    QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [reply](qint64 sent, qint64 total) {
        // An empty body counts as sent at 0 of 0; with 2048 bytes, 512 sent sets no mark and 2048
        // does.
        if (sent == total)
            reply->setProperty(kSentProperty, true);
    });
}

bool mayHideStatus(const QNetworkReply& reply) {
    return reply.property(kSentProperty).toBool() &&
           !reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

StatusProbe::StatusProbe(Outgoing question, std::optional<QString> token, Send send, int limitMs, QObject* parent)
    : QObject(parent),
      question_(std::move(question)),
      token_(std::move(token)),
      send_(std::move(send)),
      deadline_(limitMs) {
    ask("HEAD");
}

bool StatusProbe::asks(const Outgoing& question, const std::optional<QString>& token) const {
    return token == token_ && targetOf(question) == targetOf(question_);
}

void StatusProbe::ask(const QByteArray& verb) {
    Outgoing out = question_;
    out.verb = verb;
    QNetworkReply* reply = send_(out);
    // The GET gets what the HEAD left: of 5000 ms, a HEAD that took 2000 leaves 3000.
    armDeadline(reply, int(deadline_.remainingTime()));
    // The status is all that is asked: a GET's body is never read, and the reply goes once it is known.
    reply->setReadBufferSize(1);
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] { read(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { read(reply); });
}

void StatusProbe::read(QNetworkReply* reply) {
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() && !reply->isFinished())
        return;
    // Must come before abort(), which emits finished: still connected, read() would run again
    // inside itself and settle twice.
    reply->disconnect(this);
    if (!reply->isFinished())
        reply->abort();
    reply->deleteLater();
    const std::optional<int> answered = status.isValid() ? std::optional(status.toInt()) : std::nullopt;
    // A 404 to the HEAD leads to the GET, but a 404 to the GET settles as none, so a probe sends
    // two requests at most.
    if (answered && isWithheldKind(*answered))
        settle(answered);
    else if (answered && !isSuccessStatus(*answered) && reply->operation() == QNetworkAccessManager::HeadOperation)
        ask("GET");
    else
        settle(std::nullopt);
}

// The outcome is written before the deletion is scheduled, and whoever holds the shared pointer
// can still read it once the probe is gone.
void StatusProbe::settle(std::optional<int> status) {
    *outcome_ = status;
    deleteLater();
}

}  // namespace velmora::api
