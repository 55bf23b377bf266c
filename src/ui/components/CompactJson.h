#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

// Compact JSON text for the map page: no white space, members in the order given, numbers in the
// client's shared number form. Values are written first and then composed, so every function takes
// already written JSON where it takes a value.
namespace velmora::ui::components::json {

using Member = std::pair<QString, QString>;  // name, written value

QString string(QStringView text);
QString number(double value);
QString integer(qint64 value);
QString boolean(bool value);
QString null();
QString object(const QList<Member>& members);
QString array(const QStringList& elements);

// A missing value is written as null.
template <typename T, typename Write>
QString optional(const std::optional<T>& value, Write write) {
    return value ? write(*value) : null();
}

template <typename List, typename Write>
QString arrayOf(const List& items, Write write) {
    QStringList elements;
    elements.reserve(items.size());
    for (const auto& item : items)
        elements.append(write(item));
    return array(elements);
}

}  // namespace velmora::ui::components::json
