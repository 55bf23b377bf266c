#include "api/VelmoraApi.h"

#include "api/AnswerReading.h"
#include "api/AnswerSize.h"
#include "api/CallTimers.h"
#include "api/ReplyWait.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace velmora::api {

namespace {

QByteArray rootOf(const QString& baseUrl) {
    QByteArray root = QUrl(baseUrl).toEncoded();
    while (root.endsWith('/'))
        root.chop(1);
    return root + '/';
}

bool carriesContent(const QByteArray& verb) { return verb == "POST" || verb == "PUT" || verb == "PATCH"; }

}  // namespace

VelmoraApi::VelmoraApi(QString baseUrl, TokenProvider tokenProvider, QNetworkAccessManager& network, CallLimits limits)
    : root_(rootOf(baseUrl)), tokenProvider_(std::move(tokenProvider)), network_(network), limits_(limits) {}

QNetworkReply* VelmoraApi::send(const Outgoing& out) {
    // A cancelled child sends nothing more.
    if (const async::ChildContext* child = async::ChildContext::current())
        child->throwIfCancelled();

    QByteArray target = root_ + out.path;
    if (const QByteArray query = encodeQuery(out.query); !query.isEmpty())
        target += '?' + query;

    QNetworkRequest request(QUrl::fromEncoded(target, QUrl::StrictMode));
    request.setRawHeader("Accept", out.accept);
    if (const auto token = tokenProvider_())
        request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
    for (const auto& [name, value] : out.headers)
        request.setRawHeader(name, value);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);

    QNetworkReply* reply = nullptr;
    if (out.contentType.isEmpty()) {
        // A POST that states no length leaves the server waiting for a body until the connection
        // closes (or refusing it with 411), so an empty one says so.
        if (carriesContent(out.verb))
            request.setHeader(QNetworkRequest::ContentLengthHeader, 0);
        reply = network_.sendCustomRequest(request, out.verb);
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, out.contentType);
        reply = network_.sendCustomRequest(request, out.verb, out.body);
    }
    armTimers(reply, limits_, out.wholeRequestLimit);
    return reply;
}

void VelmoraApi::noteStatus(const QNetworkReply& reply, int status) const {
    constexpr QByteArrayView kBearer = "Bearer ";
    const QByteArray authorization = reply.request().rawHeader("Authorization");
    if (status == 401 && onUnauthorized_ && authorization.startsWith(kBearer))
        onUnauthorized_(QString::fromUtf8(authorization.sliced(kBearer.size())));
}

QCoro::Task<HttpAnswer> VelmoraApi::exchange(Outgoing out) {
    const OwnedReply reply(send(out));
    auto* body = new BoundedBody(reply.get(), limits_.answerBytes);
    co_await untilReply(reply.get());
    HttpAnswer answer = answerOf(reply.get(), *body);
    noteStatus(*reply.get(), answer.status);
    co_return answer;
}

QCoro::Task<QByteArray> VelmoraApi::fetchJson(Outgoing out) { co_return jsonBodyOf(co_await exchange(std::move(out))); }

QCoro::Task<model::VersionInfo> VelmoraApi::version() {
    co_return co_await fetch<model::VersionInfo>(outgoing("GET", "api/version"));
}

}  // namespace velmora::api
