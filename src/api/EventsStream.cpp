#include "api/VelmoraApi.h"

#include "api/AnswerReading.h"
#include "api/AnswerSize.h"
#include "api/CallTimers.h"
#include "api/Log.h"
#include "api/ReplyWait.h"
#include "api/SseReader.h"
#include "api/WithheldStatus.h"

#include <QNetworkReply>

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

// Outside the coroutine: Qt's logging macro holds a local of a type each unit keeps to itself, and
// in the coroutine's frame that local would tie the frame's type to this unit.
void logRefused(int status) { qCWarning(apiLog) << "the events stream answered" << status; }

}  // namespace

QCoro::AsyncGenerator<model::SseEventDto> VelmoraApi::events() {
    // However the collection ends, also when the collector just stops asking, the reply goes
    // with it, and a reply taken down mid-stream closes its connection.
    const OwnedReply owned(send(eventsRequest()));
    QNetworkReply* reply = owned.get();
    reply->setReadBufferSize(kStreamReadAhead);
    armIdleLimit(reply, limits_.streamIdleMs);

    while (!hasStatus(*reply) && !reply->isFinished())
        co_await untilReply(reply, &QNetworkReply::metaDataChanged);
    if (!hasStatus(*reply)) {
        // Only a stream the service took and held until the idle limit asks again (a 401 whose body
        // never ends): any other failure costs the service nothing beyond the next connection.
        if (!mayHideStatus(*reply) || reply->error() != QNetworkReply::OperationCanceledError)
            throw ApiException::network();
        QCoro::Task<HttpAnswer> asked = withheldAnswer(eventsRequest(), carriedToken(*reply));
        const HttpAnswer answer = co_await std::move(asked);
        throw failureOf(answer);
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
        noteStatus(carriedToken(*reply), status);
        logRefused(status);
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
