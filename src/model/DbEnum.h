#pragma once

// Wire names of the closed enumerations. Every enumeration specialises EnumTable once:
//
//   enum class Fuel { PETROL, DIESEL };
//   template <> struct EnumTable<Fuel> {
//       static constexpr std::string_view name = "Fuel";
//       static constexpr auto entries = std::to_array<WireEntry<Fuel>>({
//           {Fuel::PETROL, "petrol"}, {Fuel::DIESEL, "diesel"}});
//   };
//
// The wire name is the only text form of an entry: JSON values, query values and strings-table keys
// all use it, and reading is exact (no case folding, no trimming).

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <string_view>
#include <type_traits>

namespace velmora::model {

template <class E>
struct WireEntry {
    E entry;
    std::string_view wireName;
};

template <class E>
struct EnumTable;

template <class E>
concept DbEnum = std::is_enum_v<E> && requires {
    { EnumTable<E>::name } -> std::convertible_to<std::string_view>;
    EnumTable<E>::entries.size();
};

template <DbEnum E>
constexpr std::string_view wireName(E value) {
    for (const auto& [entry, name] : EnumTable<E>::entries) {
        if (entry == value)
            return name;
    }
    return {};
}

template <DbEnum E>
constexpr std::optional<E> fromWireName(std::string_view name) {
    for (const auto& [entry, wire] : EnumTable<E>::entries) {
        if (wire == name)
            return entry;
    }
    return std::nullopt;
}

template <DbEnum E>
QString db(E value) {
    const std::string_view name = wireName(value);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

template <DbEnum E>
std::optional<E> fromDb(QStringView name) {
    for (const auto& [entry, wire] : EnumTable<E>::entries) {
        if (name == QLatin1StringView(wire.data(), qsizetype(wire.size())))
            return entry;
    }
    return std::nullopt;
}

template <DbEnum E>
QList<E> entries() {
    QList<E> all;
    all.reserve(qsizetype(EnumTable<E>::entries.size()));
    for (const auto& e : EnumTable<E>::entries)
        all.append(e.entry);
    return all;
}

}  // namespace velmora::model
