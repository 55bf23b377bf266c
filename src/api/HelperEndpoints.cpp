// The helper's side of a request: inbox, card, response, track, meet code, share links.
#include "api/VelmoraApi.h"

#include "api/Paths.h"
#include "strings/Strings.h"

namespace velmora::api {

using namespace velmora::model;

namespace {

// "." and ".." would be read as path steps, not as a segment.
bool isPathSafeToken(const QString& token) {
    // An empty token would leave the path ending at "api/r/". Only whole-token matches are
    // refused, so "..a" passes.
    return !token.isEmpty() && token != QLatin1String(".") && token != QLatin1String("..");
}

}  // namespace

QCoro::Task<QList<InboxItem>> VelmoraApi::inbox() {
    co_return co_await fetch<QList<InboxItem>>(outgoing("GET", "api/inbox"));
}

QCoro::Task<RequestDto> VelmoraApi::helperCard(qint64 id) {
    co_return co_await fetch<RequestDto>(outgoing("GET", requestPath(id, "/card")));
}

QCoro::Task<RequestDto> VelmoraApi::respond(qint64 id, std::optional<QString> comment) {
    // An absent comment is still sent as a RespondDto body, with the optional left empty. If
    // encoding fails, encodeBody raises the network ApiException before the request is handed to
    // fetch.
    const RespondDto body{.comment = std::move(comment)};
    co_return co_await fetch<RequestDto>(outgoing("POST", requestPath(id, "/responses")).withJson(encodeBody(body)));
}

QCoro::Task<RequestDto> VelmoraApi::withdraw(qint64 id) {
    // The path carries the request id alone: "mine" stands where a response id would.
    co_return co_await fetch<RequestDto>(outgoing("DELETE", requestPath(id, "/responses/mine")));
}

QCoro::Task<> VelmoraApi::postTrack(qint64 id, double lat, double lon) {
    const LatLon body{.lat = lat, .lon = lon};
    // exchange rather than fetch: no record is decoded here, and the caller learns only that the
    // call completed or threw.
    co_await exchange(outgoing("POST", requestPath(id, "/track")).withJson(encodeBody(body)));
}

QCoro::Task<RequestDto> VelmoraApi::confirmCode(qint64 id, QString code) {
    // The code goes out as given; it is neither trimmed nor checked for length here.
    const CodeDto body{.code = std::move(code)};
    co_return co_await fetch<RequestDto>(outgoing("POST", requestPath(id, "/confirm-code")).withJson(encodeBody(body)));
}

QCoro::Task<RequestDto> VelmoraApi::byShareToken(QString token) {
    // Checked before the path is built, so a refused token costs no request. Status 0 sets this
    // failure apart from one the service answered, and the awaiting caller receives it like any
    // other ApiException.
    if (!isPathSafeToken(token))
        throw ApiException(0, ErrorPayload{.error = QStringLiteral("bad_share_token"),
                                           .message = Strings::get(QStringLiteral("helper.badShareLink"))});
    co_return co_await fetch<RequestDto>(outgoing("GET", "api/r/" + encodePathSegment(token)));
}

}  // namespace velmora::api
