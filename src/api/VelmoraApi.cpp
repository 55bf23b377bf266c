#include "api/VelmoraApi.h"

#include "api/AnswerReading.h"
#include "api/AnswerSize.h"
#include "api/CallTimers.h"
#include "api/Log.h"
#include "api/OneShotBody.h"
#include "api/ReplyWait.h"
#include "api/SessionEnded.h"
#include "api/WithheldStatus.h"
#include "async/Wait.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <algorithm>
#include <utility>

namespace velmora::api {

namespace {

QByteArray rootOf(const QString& baseUrl) {
    QByteArray root = QUrl(baseUrl).toEncoded();
    while (root.endsWith('/'))
        root.chop(1);
    return root + '/';
}

bool carriesContent(const QByteArray& verb) { return verb == "POST" || verb == "PUT" || verb == "PATCH"; }

// What asks again for the status a failed call may hide: a GET answered whole asks its own target,
// whose HEAD answers as the GET does; any other call with a token asks who the user is, which tells
// of the session the token names. A call without one has no session to ask about.
std::optional<Outgoing> statusQuestion(const Outgoing& out, bool withToken) {
    if (out.verb == "GET" && out.wholeRequestLimit)
        return out;
    if (withToken)
        return outgoing("GET", "api/me");
    return std::nullopt;
}

// A share token in a path is the key to its request, so the log shows where it goes but not it. Qt's
// own error text is never logged: it names the whole address.
QByteArray loggedPath(const QByteArray& path) { return path.startsWith("api/r/") ? "api/r/…" : path; }

void logFailure(const Outgoing& out, const QNetworkReply& reply) {
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply.error() != QNetworkReply::NoError || !isSuccessStatus(status))
        qCWarning(apiLog).noquote() << out.verb << loggedPath(out.path) << "failed: status" << status << reply.error();
}

}  // namespace

VelmoraApi::VelmoraApi(QString baseUrl, TokenProvider tokenProvider, QNetworkAccessManager& network, CallLimits limits)
    : root_(rootOf(baseUrl)), tokenProvider_(std::move(tokenProvider)), network_(network), limits_(limits) {}

VelmoraApi::~VelmoraApi() {
    for (const QPointer<StatusProbe>& probe : std::as_const(probes_))
        delete probe;
}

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
    if (out.verb == "HEAD") {
        // Qt takes a HEAD's answer to end with its headers only when it is sent as one.
        reply = network_.head(request);
    } else if (out.verb == "GET") {
        reply = network_.sendCustomRequest(request, out.verb);
    } else {
        if (!out.contentType.isEmpty())
            request.setHeader(QNetworkRequest::ContentTypeHeader, out.contentType);
        else if (carriesContent(out.verb))
            // A POST that states no length leaves the server waiting for a body until the connection
            // closes (or refusing it with 411), so an empty one says so.
            request.setHeader(QNetworkRequest::ContentLengthHeader, 0);
        auto* body = new OneShotBody(out.body, nullptr);
        reply = network_.sendCustomRequest(request, out.verb, body);
        body->setParent(reply);
    }
    armTimers(reply, limits_, out.wholeRequestLimit);
    noteWhenSent(reply);
    return reply;
}

std::optional<QString> VelmoraApi::carriedToken(const QNetworkReply& reply) {
    constexpr QByteArrayView kBearer = "Bearer ";
    const QByteArray authorization = reply.request().rawHeader("Authorization");
    if (!authorization.startsWith(kBearer))
        return std::nullopt;
    return QString::fromUtf8(authorization.sliced(kBearer.size()));
}

void VelmoraApi::noteStatus(const std::optional<QString>& token, int status) const {
    if (status == 401 && token && onUnauthorized_)
        onUnauthorized_(*token);
}

bool VelmoraApi::askedForEndedSession(const QNetworkReply& reply) const {
    const std::optional<QString> token = carriedToken(reply);
    return token && tokenProvider_() != token;
}

QCoro::Task<HttpAnswer> VelmoraApi::exchange(Outgoing out) {
    const QDeadlineTimer deadline =
        out.wholeRequestLimit ? QDeadlineTimer(limits_.wholeRequestMs) : QDeadlineTimer(QDeadlineTimer::Forever);
    const OwnedReply reply(send(out));
    auto* body = new BoundedBody(reply.get(), limits_.answerBytes);
    QCoro::Task<EarlyQuestion> waited = untilReplyOrTold(out, reply.get(), deadline);
    const EarlyQuestion early = co_await std::move(waited);
    logFailure(out, *reply.get());
    // Applied now, the answer would bring the ended session's user or request back after the
    // sign-out (or into the next user's session).
    if (out.ofTheSession && askedForEndedSession(*reply.get()))
        throw SessionEnded{};
    const std::optional<QString> token = carriedToken(*reply.get());
    if (early.told) {
        noteStatus(token, *early.told);
        co_return HttpAnswer{*early.told, {}, {}};
    }
    if (mayHideStatus(*reply.get())) {
        if (early.asked)
            throw ApiException::network();
        QCoro::Task<HttpAnswer> asked = withheldAnswer(std::move(out), token, deadline);
        co_return co_await std::move(asked);
    }
    HttpAnswer answer = answerOf(reply.get(), *body);
    noteStatus(token, answer.status);
    co_return answer;
}

QCoro::Task<VelmoraApi::EarlyQuestion> VelmoraApi::untilReplyOrTold(Outgoing out, QNetworkReply* reply,
                                                                    QDeadlineTimer deadline) {
    const QPointer<QNetworkReply> alive(reply);
    // Held as a std::function: a lambda's own type in a coroutine's frame has no linkage, which GCC
    // warns of.
    const std::function<void()> abortReply = [alive] {
        if (alive)
            alive->abort();
    };
    if (!deadline.isForever()) {
        async::Wait wait(abortReply);
        wait.wakeOn(reply, &QNetworkReply::finished);
        wait.skipIf(reply->isFinished());
        wait.wakeAfter(int(qMax<qint64>(0, deadline.remainingTime() - limits_.statusQuestionMs())));
        co_await wait;
    }
    const std::optional<QString> token = carriedToken(*reply);
    const std::optional<Outgoing> question = statusQuestion(out, token.has_value());
    if (reply->isFinished() || !mayHideStatus(*reply) || !question) {
        co_await untilReply(reply);
        co_return EarlyQuestion{};
    }
    StatusProbe* probe = probeFor(*question, token, deadline);
    const std::shared_ptr<const std::optional<int>> outcome = probe->outcome();
    {
        async::Wait wait(abortReply);
        wait.wakeOn(reply, &QNetworkReply::finished);
        wait.wakeOn(probe);
        co_await wait;
    }
    if (*outcome) {
        reply->abort();
        co_return EarlyQuestion{*outcome, true};
    }
    // A reply that failed while the probe still asks waits on it as any failed call would.
    if (reply->isFinished())
        co_return EarlyQuestion{};
    co_await untilReply(reply);
    co_return EarlyQuestion{std::nullopt, true};
}

StatusProbe* VelmoraApi::probeFor(const Outgoing& question, const std::optional<QString>& token,
                                  QDeadlineTimer deadline) {
    probes_.removeIf([](const QPointer<StatusProbe>& probe) { return !probe; });
    for (const QPointer<StatusProbe>& running : std::as_const(probes_)) {
        if (running->asks(question, token))
            return running;
    }
    const int limitMs =
        deadline.isForever() ? limits_.connectMs : int(qMin<qint64>(limits_.connectMs, deadline.remainingTime()));
    auto* probe = new StatusProbe(
        question, token, [this](const Outgoing& out) { return send(out); }, limitMs, &network_);
    probes_.append(probe);
    return probe;
}

QCoro::Task<HttpAnswer> VelmoraApi::withheldAnswer(Outgoing out, std::optional<QString> token,
                                                   QDeadlineTimer deadline) {
    const std::optional<Outgoing> question = statusQuestion(out, token.has_value());
    if (!question || deadline.hasExpired())
        throw ApiException::network();
    StatusProbe* probe = probeFor(*question, token, deadline);
    const std::shared_ptr<const std::optional<int>> outcome = probe->outcome();
    // The probe goes once it knows; a cancel of this call leaves it to the others that wait on it. A
    // probe another call started may ask past this call's limit, which this call does not wait out.
    async::Wait wait;
    wait.wakeOn(probe);
    if (!deadline.isForever())
        wait.wakeAfter(int(deadline.remainingTime()));
    co_await wait;
    if (token && tokenProvider_() != token)
        throw SessionEnded{};
    if (!*outcome)
        throw ApiException::network();
    noteStatus(token, **outcome);
    co_return HttpAnswer{**outcome, {}, {}};
}

QCoro::Task<QByteArray> VelmoraApi::fetchJson(Outgoing out) { co_return jsonBodyOf(co_await exchange(std::move(out))); }

QCoro::Task<model::VersionInfo> VelmoraApi::version() {
    Outgoing out = outgoing("GET", "api/version");
    out.ofTheSession = false;
    co_return co_await fetch<model::VersionInfo>(std::move(out));
}

}  // namespace velmora::api
