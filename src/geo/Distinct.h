#pragma once

#include <QList>
#include <QSet>

namespace velmora::geo {

// The list without repeats: each value stays at its first place.
template <class T>
QList<T> distinct(const QList<T>& values) {
    QList<T> result;
    QSet<T> taken;
    for (const T& value : values) {
        if (!taken.contains(value)) {
            taken.insert(value);
            result.append(value);
        }
    }
    return result;
}

}  // namespace velmora::geo
