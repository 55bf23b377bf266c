#pragma once

// How each kind of member is read from and written to JSON; see Codec.h for the public forms.
//
// Reading walks a parsed simdjson document; only Codec.cpp sees the parser, so the many files that
// decode records compile without it. Writing builds an nlohmann document.

#include "model/DbEnum.h"
#include "model/DecodeError.h"
#include "model/OrderedMap.h"
#include "model/PageFaults.h"
#include "model/Record.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace simdjson::dom {
class element;
}

namespace velmora::model {

using Json = nlohmann::ordered_json;

namespace detail {

// One value of a parsed document, valid while the document is being read.
using JsonValue = simdjson::dom::element;

[[noreturn]] void throwWrongType(const JsonValue& value, std::string_view expected);
[[noreturn]] void throwMissingKey();
[[noreturn]] void throwNotWireName(std::string_view enumeration);
void checkFinite(double value);

bool isNull(const JsonValue& value);
std::string_view readText(const JsonValue& value);
// `text` is UTF-8 checked by the parser; a repeated text is shared, as any text value of the document.
void takeText(std::string_view text, QString& out);
// A short list of texts, read over the decoder's store when they are all kept there; false, with
// nothing read, for a longer or an empty list.
bool readShortTexts(const JsonValue& array, QList<QString>& out);

// The visitors are plain function pointers with a context, so that the walking stays in Codec.cpp.
using ElementVisitor = void (*)(void* context, std::size_t index, const JsonValue& element);
using MemberVisitor = void (*)(void* context, std::string_view key, const JsonValue& element);
void visitElements(const JsonValue& array, void* context, ElementVisitor visit);
std::size_t elementCount(const JsonValue& array);
std::size_t memberCount(const JsonValue& object);
void visitMembers(const JsonValue& object, void* context, MemberVisitor visit);
using RootReader = void (*)(void* out, const JsonValue& root);

// A record's keys in table order, with the reader of each row's member.
struct MemberTable {
    using Reader = void (*)(const JsonValue& value, void* record);
    const std::string_view* keys;
    const Reader* readers;
    std::size_t count;
};
// Reads the members found in the table (unknown keys are skipped) and answers the rows seen, one
// bit each.
std::uint64_t readMembers(const JsonValue& object, void* record, const MemberTable& table);
void parseAndRead(QByteArrayView bytes, void* out, RootReader read);

template <class F>
void forEachElement(const JsonValue& array, F&& f) {
    visitElements(array, &f, [](void* context, std::size_t index, const JsonValue& element) {
        (*static_cast<std::remove_reference_t<F>*>(context))(index, element);
    });
}

template <class F>
void forEachMember(const JsonValue& object, F&& f) {
    visitMembers(object, &f, [](void* context, std::string_view key, const JsonValue& element) {
        (*static_cast<std::remove_reference_t<F>*>(context))(key, element);
    });
}

QByteArray dumpDocument(const Json& document);

// The size of the document being read.
std::size_t documentBytes();

// The fewest bytes a JSON value of each kind of member is written in, so that a list reserves no
// more elements than its document has room for, whatever count the list states.
template <class T>
struct FewestBytes;
template <>
struct FewestBytes<bool> : std::integral_constant<std::size_t, 4> {};  // true
template <>
struct FewestBytes<qint32> : std::integral_constant<std::size_t, 1> {};
template <>
struct FewestBytes<qint64> : std::integral_constant<std::size_t, 1> {};
template <>
struct FewestBytes<double> : std::integral_constant<std::size_t, 1> {};
template <>
struct FewestBytes<QString> : std::integral_constant<std::size_t, 2> {};  // ""
template <class V>
struct FewestBytes<QList<V>> : std::integral_constant<std::size_t, 2> {};
template <class V>
struct FewestBytes<OrderedMap<V>> : std::integral_constant<std::size_t, 2> {};
template <class V>
struct FewestBytes<std::optional<V>>
    : std::integral_constant<std::size_t, std::min<std::size_t>(4, FewestBytes<V>::value)> {};
template <DbEnum E>
struct FewestBytes<E> {
    static constexpr std::size_t value = [] {
        std::size_t shortest = std::string_view::npos;
        for (const auto& entry : EnumTable<E>::entries)
            shortest = std::min(shortest, entry.wireName.size());
        return shortest + 2;
    }();
};
template <class F>
struct MemberOf;
template <class R, class M>
struct MemberOf<Field<R, M>> {
    using type = M;
};
// Braces around the required members, each a quoted key, a colon and its value, with commas between.
template <Record R>
struct FewestBytes<R> {
    static constexpr std::size_t value = [] {
        std::size_t bytes = 2;
        std::size_t members = 0;
        std::apply(
            [&](const auto&... f) {
                ((f.required ? (bytes += f.key.size() + 3 +
                                         FewestBytes<typename MemberOf<std::remove_cvref_t<decltype(f)>>::type>::value,
                                ++members)
                             : 0),
                 ...);
            },
            fieldsOf<R>());
        return bytes + (members > 0 ? members - 1 : 0);
    }();
};

template <class T>
struct ValueCodec;

template <>
struct ValueCodec<bool> {
    static void read(const JsonValue& j, bool& out);
    static Json write(bool value) { return value; }
};

template <>
struct ValueCodec<qint32> {
    static void read(const JsonValue& j, qint32& out);
    static Json write(qint32 value) { return value; }
};

template <>
struct ValueCodec<qint64> {
    static void read(const JsonValue& j, qint64& out);
    static Json write(qint64 value) { return value; }
};

template <>
struct ValueCodec<double> {
    static void read(const JsonValue& j, double& out);
    static Json write(double value) {
        checkFinite(value);
        return value;
    }
};

template <>
struct ValueCodec<QString> {
    static void read(const JsonValue& j, QString& out);
    static Json write(const QString& value);
};

template <DbEnum E>
struct ValueCodec<E> {
    static void read(const JsonValue& j, E& out) {
        const auto entry = fromWireName<E>(readText(j));
        if (!entry)
            throwNotWireName(EnumTable<E>::name);
        out = *entry;
    }
    static Json write(E value) { return std::string(wireName(value)); }
};

template <class V>
struct ValueCodec<std::optional<V>> {
    static void read(const JsonValue& j, std::optional<V>& out) {
        if (isNull(j)) {
            out.reset();
            return;
        }
        // Read in place: on a failure the whole document is refused, so a half-read value never shows.
        ValueCodec<V>::read(j, out.emplace());
    }
    static Json write(const std::optional<V>& value) { return value ? ValueCodec<V>::write(*value) : Json(); }
};

template <class V>
struct ValueCodec<QList<V>> {
    static void read(const JsonValue& j, QList<V>& out) {
        if constexpr (std::is_same_v<V, QString>) {
            if (readShortTexts(j, out))
                return;
        }
        out.clear();
        // Elements past the first take a comma each.
        out.reserve(qsizetype(std::min(elementCount(j), documentBytes() / (FewestBytes<V>::value + 1))));
        forEachElement(j, [&](std::size_t index, const JsonValue& element) {
            try {
                ValueCodec<V>::read(element, out.emplace_back());
            } catch (DecodeError& e) {
                e.insideIndex(index);
                throw;
            }
        });
    }
    static Json write(const QList<V>& values) {
        Json array = Json::array();
        for (const V& v : values)
            array.push_back(ValueCodec<V>::write(v));
        return array;
    }
};

template <class V>
struct ValueCodec<OrderedMap<V>> {
    static void read(const JsonValue& j, OrderedMap<V>& out) {
        // Every member is read into a list made once, as a list's elements are, and the map is made
        // of the whole list: its index is then written in one pass rather than probed at random key
        // by key. A member takes a key, a colon, a value and a comma.
        QList<typename OrderedMap<V>::Entry> members;
        members.reserve(qsizetype(std::min(memberCount(j), documentBytes() / (FewestBytes<V>::value + 4))));
        faultInRoom(members);
        forEachMember(j, [&](std::string_view key, const JsonValue& element) {
            auto& [name, value] = members.emplace_back();
            try {
                ValueCodec<V>::read(element, value);
            } catch (DecodeError& e) {
                e.insideKey(key);
                throw;
            }
            takeText(key, name);
        });
        out = OrderedMap<V>(std::move(members));
    }
    static Json write(const OrderedMap<V>& map) {
        Json object = Json::object();
        // The map's keys are unique already: each member is appended as it stands, without the
        // ordered object's search for an equal key, which made writing many keys quadratic.
        auto& members = object.get_ref<Json::object_t&>();
        members.reserve(std::size_t(map.size()));
        for (const auto& [key, value] : map)
            members.emplace_back(key.toStdString(), ValueCodec<V>::write(value));
        return object;
    }
};

template <class M>
constexpr bool isNullable = false;
template <class V>
constexpr bool isNullable<std::optional<V>> = true;

template <Record R>
struct ValueCodec<R> {
    static void read(const JsonValue& j, R& out) {
        const std::uint64_t missing = required & ~readMembers(j, &out, {keys.data(), readers.data(), fieldCount});
        if (missing) {
            DecodeError error("missing");
            error.insideKey(keys[std::size_t(std::countr_zero(missing))]);
            throw error;
        }
    }

    static Json write(const R& record) {
        Json object = Json::object();
        auto& entries = static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>());
        std::apply(
            [&](const auto&... f) {
                (
                    [&] {
                        const auto& member = record.*(f.member);
                        using M = std::remove_cvref_t<decltype(member)>;
                        if constexpr (isNullable<M>) {
                            if (!member)
                                return;
                        }
                        entries.emplace_back(std::string(f.key), ValueCodec<M>::write(member));
                    }(),
                    ...);
            },
            fieldsOf<R>());
        return object;
    }

private:
    static constexpr std::size_t fieldCount = std::tuple_size_v<decltype(fieldsOf<R>())>;
    static_assert(fieldCount <= 64, "the rows seen are one bit each in a 64-bit word");

    template <std::size_t Row>
    static void readRow(const JsonValue& element, void* record) {
        constexpr auto f = std::get<Row>(fieldsOf<R>());
        R& out = *static_cast<R*>(record);
        try {
            ValueCodec<std::remove_cvref_t<decltype(out.*(f.member))>>::read(element, out.*(f.member));
        } catch (DecodeError& e) {
            e.insideKey(f.key);
            throw;
        }
    }

    template <std::size_t... Rows>
    static constexpr auto tables(std::index_sequence<Rows...>) {
        constexpr auto fields = fieldsOf<R>();
        return std::tuple{std::array<std::string_view, fieldCount>{std::get<Rows>(fields).key...},
                          ((std::uint64_t(std::get<Rows>(fields).required) << Rows) | ... | 0),
                          std::array<MemberTable::Reader, fieldCount>{&readRow<Rows>...}};
    }
    static constexpr auto table = tables(std::make_index_sequence<fieldCount>{});
    static constexpr auto& keys = std::get<0>(table);
    static constexpr std::uint64_t required = std::get<1>(table);
    static constexpr auto& readers = std::get<2>(table);
};

}  // namespace detail
}  // namespace velmora::model
