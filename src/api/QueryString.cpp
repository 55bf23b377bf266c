/*
 * Turns typed values into query pairs, and pairs or a path segment into percent-encoded ASCII. The
 * queryItem overloads settle a value's text; one encoder then serves both queries and paths, told
 * whether a space becomes a plus.
 */
#include "api/QueryString.h"

#include "model/NumberFormat.h"

namespace velmora::api {

namespace {

bool isUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

QByteArray percentEncode(QStringView text, bool spaceAsPlus) {
    static constexpr char hex[] = "0123456789ABCDEF";
    QByteArray out;
    for (const char c : text.toUtf8()) {
        if (isUnreserved(c)) {
            out += c;
        } else if (c == ' ' && spaceAsPlus) {
            out += '+';
        } else {
            // A plain char may be signed, and a byte such as 0xD0 would then index the table below
            // zero. As unsigned it splits into 13 and 0, giving "%D0".
            const auto byte = static_cast<unsigned char>(c);
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        }
    }
    return out;
}

}  // namespace

QueryItem queryItem(QString key, double value) { return {std::move(key), model::formatDouble(value)}; }

QueryItem queryItem(QString key, qint64 value) { return {std::move(key), QString::number(value)}; }

QueryItem queryItem(QString key, qint32 value) { return queryItem(std::move(key), qint64{value}); }

QueryItem queryItem(QString key, std::optional<QString> value) { return {std::move(key), std::move(value)}; }

QByteArray encodeQuery(const QList<QueryItem>& items) {
    QByteArray out;
    for (const auto& [key, value] : items) {
        // An empty string is still a value and goes out as "k=".
        if (!value)
            continue;
        // Tests the output, not the position, so skipped leading pairs leave no stray "&".
        if (!out.isEmpty())
            out += '&';
        out += percentEncode(key, false) + '=' + percentEncode(*value, true);
    }
    return out;
}

QByteArray encodePathSegment(QStringView text) { return percentEncode(text, false); }

}  // namespace velmora::api
