// A request from its draft to its review, as its requester drives it, and its conversation.
#include "api/VelmoraApi.h"

#include "api/Paths.h"

namespace velmora::api {

using namespace velmora::model;

// Parameters come by value, as in the other calls here: the coroutine's frame owns them, so the
// caller's arguments may go while the answer is awaited.
QCoro::Task<RequestDto> VelmoraApi::createDraft(DraftCreate d) {
    co_return co_await fetch<RequestDto>(outgoing("POST", "api/requests/draft").withJson(encodeBody(d)));
}

QCoro::Task<AnswerResult> VelmoraApi::answer(qint64 id, QString text) {
    const AnswerDto body{.text = std::move(text)};
    co_return co_await fetch<AnswerResult>(outgoing("POST", requestPath(id, "/answer")).withJson(encodeBody(body)));
}

QCoro::Task<RequestDto> VelmoraApi::manual(qint64 id, ManualCard card) {
    co_return co_await fetch<RequestDto>(outgoing("PUT", requestPath(id, "/manual")).withJson(encodeBody(card)));
}

QCoro::Task<RequestDto> VelmoraApi::movePoint(qint64 id, LatLon p) {
    co_return co_await fetch<RequestDto>(outgoing("PUT", requestPath(id, "/point")).withJson(encodeBody(p)));
}

// A missing reward stays an empty optional up to encodeBody, so it is not confused with a reward
// of 0.
QCoro::Task<RequestDto> VelmoraApi::publish(qint64 id, std::optional<qint32> rewardRub) {
    const PublishDto body{.rewardRub = rewardRub};
    co_return co_await fetch<RequestDto>(outgoing("POST", requestPath(id, "/publish")).withJson(encodeBody(body)));
}

QCoro::Task<RequestDto> VelmoraApi::request(qint64 id) {
    co_return co_await fetch<RequestDto>(outgoing("GET", requestPath(id)));
}

QCoro::Task<QList<AiMessage>> VelmoraApi::aiDialog(qint64 id) {
    co_return co_await fetch<QList<AiMessage>>(outgoing("GET", requestPath(id, "/ai")));
}

// The request's id goes into the path and the response's into the body. Both are qint64, so
// swapped arguments would still compile.
QCoro::Task<RequestDto> VelmoraApi::choose(qint64 id, qint64 responseId) {
    const ChooseDto body{.responseId = responseId};
    co_return co_await fetch<RequestDto>(outgoing("POST", requestPath(id, "/choose")).withJson(encodeBody(body)));
}

// Without withJson the content type stays empty, and send() then states a content length of 0 for
// the POST. The other calls here that post no body rely on the same.
QCoro::Task<RequestDto> VelmoraApi::unchoose(qint64 id) {
    co_return co_await fetch<RequestDto>(outgoing("POST", requestPath(id, "/unchoose")));
}

QCoro::Task<RequestDto> VelmoraApi::solvedRemotely(qint64 id) {
    co_return co_await fetch<RequestDto>(outgoing("POST", requestPath(id, "/solved-remotely")));
}

QCoro::Task<RequestDto> VelmoraApi::extendRequest(qint64 id) {
    co_return co_await fetch<RequestDto>(outgoing("POST", requestPath(id, "/extend")));
}

QCoro::Task<RequestDto> VelmoraApi::callPros(qint64 id) {
    co_return co_await fetch<RequestDto>(outgoing("POST", requestPath(id, "/pros")));
}

// Cancels the request at the service, by a call of its own; it does not stop a call that is still
// waiting for its answer.
QCoro::Task<RequestDto> VelmoraApi::cancel(qint64 id, QString reason) {
    const CancelDto body{.reason = std::move(reason)};
    co_return co_await fetch<RequestDto>(outgoing("POST", requestPath(id, "/cancel")).withJson(encodeBody(body)));
}

QCoro::Task<RequestDto> VelmoraApi::complete(qint64 id, QString result, std::optional<QString> comment) {
    const CompleteDto body{.result = std::move(result), .comment = std::move(comment)};
    co_return co_await fetch<RequestDto>(outgoing("POST", requestPath(id, "/complete")).withJson(encodeBody(body)));
}

// The score goes out as given, with no range check here. The answer is read as the whole request,
// not as the new review.
QCoro::Task<RequestDto> VelmoraApi::review(qint64 id, qint32 score, std::optional<QString> text) {
    const ReviewDto body{.score = score, .text = std::move(text)};
    co_return co_await fetch<RequestDto>(outgoing("POST", requestPath(id, "/reviews")).withJson(encodeBody(body)));
}

QCoro::Task<QList<TrackPoint>> VelmoraApi::track(qint64 id) {
    co_return co_await fetch<QList<TrackPoint>>(outgoing("GET", requestPath(id, "/track")));
}

QCoro::Task<ShareDto> VelmoraApi::share(qint64 id) {
    co_return co_await fetch<ShareDto>(outgoing("GET", requestPath(id, "/share")));
}

// Uses exchange() rather than fetch() because the status has to be seen before the body is
// decoded: having no active request is an ordinary result here, not a failure.
QCoro::Task<std::optional<RequestDto>> VelmoraApi::myActiveRequest() {
    const HttpAnswer answer = co_await exchange(outgoing("GET", "api/requests/active"));
    // Settled by the status alone, before the body is looked at.
    if (answer.status == 204)
        co_return std::nullopt;
    const QByteArray body = jsonBodyOf(answer);
    // A blank body is not valid JSON, so "null" is decoded in its place and gives an empty
    // optional. Trimming only decides the case: " \n" counts as blank, while any other body is
    // decoded as it came.
    co_return decodeResult<std::optional<RequestDto>>(body.trimmed().isEmpty() ? QByteArray("null") : body);
}

QCoro::Task<QList<RequestMessageDto>> VelmoraApi::requestMessages(qint64 id) {
    co_return co_await fetch<QList<RequestMessageDto>>(outgoing("GET", requestPath(id, "/messages")));
}

// Posts to the path requestMessages() reads, and the answer is again a list of messages, not just
// the one sent.
QCoro::Task<QList<RequestMessageDto>> VelmoraApi::sendRequestMessage(qint64 id, SendMessageDto m) {
    co_return co_await fetch<QList<RequestMessageDto>>(
        outgoing("POST", requestPath(id, "/messages")).withJson(encodeBody(m)));
}

QCoro::Task<RequestDto> VelmoraApi::report(qint64 id) {
    co_return co_await fetch<RequestDto>(outgoing("POST", requestPath(id, "/report")));
}

}  // namespace velmora::api
