#include "api/VelmoraApi.h"

#include "api/AnswerReading.h"
#include "api/AnswerSize.h"
#include "api/CallTimers.h"
#include "api/Log.h"
#include "api/ReplyWait.h"
#include "api/SseReader.h"

#include <QNetworkReply>

#include <memory>

namespace velmora::api {

namespace {

// How far Qt may read ahead of the collector. A collector that takes its time leaves the
// socket unread instead of letting the stream pile up in memory.
constexpr qint64 kStreamReadAhead = 64 * 1024;

Outgoing eventsRequest() {
    Outgoing out = outgoing("GET", "api/events");
    out.accept = "text/event-stream";
    out.headers = {{"Cache-Control", "no-store"}};
    out.wholeRequestLimit = false;
    return out;
}

bool hasStatus(const QNetworkReply& reply) {
    return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
}

int statusOf(const QNetworkReply& reply) { return reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

}  // namespace

QCoro::AsyncGenerator<model::SseEventDto> VelmoraApi::events() {
    // However the collection ends, also when the collector just stops asking, the reply goes
    // with it, and a reply taken down mid-stream closes its connection.
    const OwnedReply owned(send(eventsRequest()));
    QNetworkReply* reply = owned.get();
    reply->setReadBufferSize(kStreamReadAhead);
    armIdleLimit(reply, limits_.streamIdleMs);
    const auto sent = std::make_shared<bool>(false);
    QObject::connect(reply, &QNetworkReply::requestSent, reply, [sent] { *sent = true; });

    while (!hasStatus(*reply) && !reply->isFinished())
        co_await untilReply(reply, &QNetworkReply::metaDataChanged);
    if (!hasStatus(*reply)) {
        // Only the idle limit aborts a request that went out.
        const bool held = *sent && reply->error() == QNetworkReply::OperationCanceledError;
        throw held ? ApiException::unanswered() : ApiException::network();
    }
    const int status = statusOf(*reply);
    if (status == 204)
        co_return;
    if (status < 200 || status > 299) {
        // An error body is an answer like any other call's, and bounded like one: a body that never
        // ends must not hold the collector from connecting again.
        armDeadline(reply, limits_.wholeRequestMs);
        auto* body = new BoundedBody(reply, limits_.answerBytes);
        co_await untilReply(reply);
        noteStatus(*reply, status);
        qCWarning(apiLog) << "the events stream answered" << status;
        throw failureOf(answerOf(reply, *body));
    }
    if (status != 200 || !isEventStreamType(reply->rawHeader("Content-Type")))
        throw ApiException::network();

    SseReader reader;
    for (;;) {
        if (reply->bytesAvailable() > 0) {
            for (model::SseEventDto& event : reader.events(reply->readAll()))
                co_yield event;
            if (reader.overflowed())
                throw ApiException::network();
        } else if (reply->isFinished()) {
            break;
        } else {
            co_await untilReply(reply, &QNetworkReply::readyRead);
        }
    }
    // Qt may report a chunked body cut short as complete; the framing still tells.
    if (reply->error() != QNetworkReply::NoError || reader.isMidEvent())
        throw ApiException::network();
}

}  // namespace velmora::api
