#include "api/AnswerReading.h"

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

} // namespace

bool isJsonType(QByteArrayView contentType) {
    const QByteArray type = mediaType(contentType);
    return type == "application/json" || (type.startsWith("application/") && type.endsWith("+json"));
}

ApiException failureOf(const HttpAnswer& answer) {
    if (const auto text = bodyAsUtf8(answer)) {
        try {
            return ApiException(answer.status, model::decode<model::ErrorPayload>(*text));
        } catch (const model::DecodeError&) {
        }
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

} // namespace velmora::api
