#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace velmora::api {

// One query pair; a pair without a value is left out of the URL entirely.
struct QueryItem {
    QString key;
    std::optional<QString> value;
};

QueryItem queryItem(QString key, double value);  // shortest round-trip form, "55.0", "5.0E-4"
QueryItem queryItem(QString key, qint64 value);
QueryItem queryItem(QString key, qint32 value);
QueryItem queryItem(QString key, std::optional<QString> value);

// "k=v&k2=v2" over the UTF-8 bytes: letters, digits and "-._~" stay, a space
// in a value becomes "+", every other byte "%XX". Empty when no pair has a value.
QByteArray encodeQuery(const QList<QueryItem>& items);

// One path segment: letters, digits and "-._~" stay, every other byte is "%XX",
// so the text can neither add a segment nor start a query.
QByteArray encodePathSegment(QStringView text);

}  // namespace velmora::api
