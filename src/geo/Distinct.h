#pragma once

#include <QList>
#include <QSet>

#include <type_traits>
#include <utility>

namespace velmora::geo {

// The list without repeated keys: the first value of each key stays, at its place, and later
// ones with the same key are dropped.
template <class T, class KeyOf>
QList<T> distinctBy(const QList<T>& values, KeyOf keyOf) {
    QList<T> result;
    QSet<std::invoke_result_t<KeyOf, const T&>> taken;
    for (const T& value : values) {
        auto key = keyOf(value);
        if (!taken.contains(key)) {
            taken.insert(std::move(key));
            result.append(value);
        }
    }
    return result;
}

// The list without repeats: each value stays at its first place.
template <class T>
QList<T> distinct(const QList<T>& values) {
    return distinctBy(values, [](const T& value) { return value; });
}

}  // namespace velmora::geo
