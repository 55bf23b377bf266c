#pragma once

// The field table of a record: one descriptor drives reading, writing and hashing, so a record is
// declared once as a plain aggregate plus one line per field. A record in any namespace takes part
// by declaring `describe` next to it (found by argument-dependent lookup):
//
//   namespace velmora::geo {
//   struct EquipmentItem {
//       QString code{};
//       QString title{};
//       qint32 weight = 1;                  // the initialiser is what an absent key reads as
//       std::optional<QString> hint{};      // nullable: null and absent both read as none
//       bool operator==(const EquipmentItem&) const = default;
//   };
//   constexpr auto describe(model::RecordTag<EquipmentItem>)
//   {
//       using model::field, model::required;
//       return std::tuple{required("code", &EquipmentItem::code), required("title", &EquipmentItem::title),
//                         field("weight", &EquipmentItem::weight), field("hint", &EquipmentItem::hint)};
//   }
//   using model::qHash;                     // lets QHash and QSet find the record's hash
//   }
//
// The rows stand in table order, which is the order keys are written in. Member types may be bool,
// qint32, qint64, double, QString, an enumeration with an EnumTable, another record, std::optional
// of any of these (nullable), QList of them, or OrderedMap<T> for a JSON object of values. Members
// without a default carry `{}`, so that designated initialisers may leave them out. qHash takes
// an explicit seed.

#include "model/DbEnum.h"
#include "model/OrderedMap.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace velmora::model {

template <class R>
struct RecordTag {};

template <class R, class M>
struct Field {
    std::string_view key;
    M R::*member;
    bool required;
};

// A key that must be present.
template <class R, class M>
constexpr Field<R, M> required(std::string_view key, M R::*member) {
    return {key, member, true};
}

// A key that may be absent; the member's initialiser is then its value.
template <class R, class M>
constexpr Field<R, M> field(std::string_view key, M R::*member) {
    return {key, member, false};
}

template <class R>
concept Record = std::is_class_v<R> && requires {
    describe(RecordTag<R>{});
};

template <Record R>
constexpr auto fieldsOf() {
    return describe(RecordTag<R>{});
}

namespace detail {

constexpr size_t hashCombine(size_t seed, size_t h) {
    return seed ^ (h + size_t(0x9e3779b97f4a7c15ULL) + (seed << 6) + (seed >> 2));
}

template <class T>
size_t hashOf(const T& value);

template <class T>
struct Hasher {
    static size_t hash(const T& value) { return qHash(value); }
};

template <>
struct Hasher<bool> {
    static size_t hash(bool value) { return qHash(uint(value)); }
};

template <DbEnum E>
struct Hasher<E> {
    static size_t hash(E value) { return qHash(std::underlying_type_t<E>(value)); }
};

template <class V>
struct Hasher<std::optional<V>> {
    static size_t hash(const std::optional<V>& value) { return value ? hashCombine(1, hashOf(*value)) : 0; }
};

template <class V>
struct Hasher<QList<V>> {
    static size_t hash(const QList<V>& values) {
        size_t seed = size_t(values.size());
        for (const V& v : values)
            seed = hashCombine(seed, hashOf(v));
        return seed;
    }
};

template <class V>
struct Hasher<OrderedMap<V>> {
    // Summed, so that the order of the keys does not count.
    static size_t hash(const OrderedMap<V>& map) {
        size_t sum = 0;
        for (const auto& [key, value] : map)
            sum += hashCombine(qHash(key), hashOf(value));
        return sum;
    }
};

template <Record R>
struct Hasher<R> {
    static size_t hash(const R& record) {
        size_t seed = 0;
        std::apply([&](const auto&... f) { ((seed = hashCombine(seed, hashOf(record.*(f.member)))), ...); },
                   fieldsOf<R>());
        return seed;
    }
};

template <class T>
size_t hashOf(const T& value) {
    return Hasher<T>::hash(value);
}

}  // namespace detail

template <Record R>
size_t qHash(const R& record, size_t seed) {
    return detail::hashCombine(seed, detail::hashOf(record));
}

template <class V>
size_t qHash(const OrderedMap<V>& map, size_t seed) {
    return detail::hashCombine(seed, detail::hashOf(map));
}

}  // namespace velmora::model
