#include "api/AnswerReading.h"

#include "api/AnswerSize.h"
#include "model/ShownText.h"

#include <QNetworkReply>
#include <QStringDecoder>

#include <optional>

namespace velmora::api {

namespace {

QByteArray mediaType(QByteArrayView contentType) {
    const auto semicolon = contentType.indexOf(';');
    return (semicolon < 0 ? contentType : contentType.first(semicolon)).trimmed().toByteArray().toLower();
}

QByteArray charsetOf(QByteArrayView contentType) {
    const QList<QByteArray> parts = contentType.toByteArray().split(';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray part = parts[i].trimmed();
        if (part.toLower().startsWith("charset="))
            return part.mid(8).trimmed().replace('"', QByteArray());
    }
    return "UTF-8";
}

// The body as UTF-8 JSON text, decoded from the charset the answer names.
std::optional<QByteArray> bodyAsUtf8(const HttpAnswer& answer) {
    QStringDecoder decoder(charsetOf(answer.contentType).constData());
    if (!decoder.isValid())
        return std::nullopt;
    const QString text = decoder.decode(answer.body);
    if (decoder.hasError())
        return std::nullopt;
    return text.toUtf8();
}

// Qt may report an answer whose connection closed before the promised length as finished with its
// status; the length it promised tells. (Qt drops the header when it inflates a compressed body.)
bool isCutShort(const QNetworkReply& reply, const QByteArray& body) {
    bool ok = false;
    const qint64 promised = reply.rawHeader("Content-Length").toLongLong(&ok);
    return ok && body.size() < promised;
}

// Qt files every 4xx and 5xx status under an error class of its own choosing (400 as a protocol
// error, 407 as a proxy one, 418 as unknown content); those are answers all the same, read by their
// status. Only a failure of the connection itself, or a reply with no status at all, is no answer.
bool isAnswer(const QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return false;
    const auto error = reply.error();
    const bool transportFailure =
        error < QNetworkReply::ProxyConnectionRefusedError || error == QNetworkReply::ProtocolFailure;
    return error == QNetworkReply::NoError || (status.toInt() >= 400 && !transportFailure);
}

// A status outside 2xx is the answer whatever became of its body: cut short, past the cap, or
// truncated by Qt itself (which reads 401 and 407 bodies past the read-ahead only so far). A 401 must
// end the session, and a failure must say what the service answered; only a body that came whole
// is read for the service's message.
HttpAnswer failedAnswerOf(const QNetworkReply& reply, int status, BoundedBody& body) {
    HttpAnswer answer{status, reply.rawHeader("Content-Type"), {}};
    if (body.tooLarge() || !isAnswer(reply))
        return answer;
    QByteArray whole = body.take();
    if (!body.tooLarge() && !isCutShort(reply, whole))
        answer.body = std::move(whole);
    return answer;
}

}  // namespace

HttpAnswer answerOf(QNetworkReply* reply, BoundedBody& body) {
    if (!reply)
        throw ApiException::network();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid() && !isSuccessStatus(status.toInt()))
        return failedAnswerOf(*reply, status.toInt(), body);
    if (body.tooLarge())
        throw ApiException::tooLarge();
    if (!isAnswer(*reply))
        throw ApiException::network();
    HttpAnswer answer{status.toInt(), reply->rawHeader("Content-Type"), body.take()};
    if (body.tooLarge())
        throw ApiException::tooLarge();
    if (isCutShort(*reply, answer.body))
        throw ApiException::network();
    return answer;
}

bool isJsonType(QByteArrayView contentType) {
    const QByteArray type = mediaType(contentType);
    return type == "application/json" || (type.startsWith("application/") && type.endsWith("+json"));
}

bool isEventStreamType(QByteArrayView contentType) { return mediaType(contentType) == "text/event-stream"; }

ApiException failureOf(const HttpAnswer& answer) {
    if (const auto text = bodyAsUtf8(answer)) {
        try {
            model::ErrorPayload payload = model::decode<model::ErrorPayload>(*text);
            // Every screen shows the message on its error line: bounded once, here.
            payload.message = model::shown::paragraph(payload.message);
            return ApiException(answer.status, std::move(payload));
        } catch (const model::DecodeError&) {}
    }
    const QString status = QString::number(answer.status);
    return ApiException(answer.status, model::ErrorPayload{.error = QStringLiteral("http_") + status,
                                                           .message = QStringLiteral("Ошибка ") + status});
}

QByteArray jsonBodyOf(const HttpAnswer& answer) {
    if (!answer.isSuccess())
        throw failureOf(answer);
    if (!isJsonType(answer.contentType))
        throw ApiException::network();
    return answer.body;
}

}  // namespace velmora::api
