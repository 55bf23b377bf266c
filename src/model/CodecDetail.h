#pragma once

// How each kind of member is read from and written to JSON; see Codec.h for the public forms.

#include "model/DbEnum.h"
#include "model/DecodeError.h"
#include "model/OrderedMap.h"
#include "model/Record.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace velmora::model {

using Json = nlohmann::ordered_json;

namespace detail {

[[noreturn]] void throwWrongType(const Json& value, std::string_view expected);
[[noreturn]] void throwMissingKey();
[[noreturn]] void throwNotWireName(std::string_view enumeration);
void checkFinite(double value);

Json parseDocument(QByteArrayView bytes);
QByteArray dumpDocument(const Json& document);

template <class T>
struct ValueCodec;

template <>
struct ValueCodec<bool> {
    static void read(const Json& j, bool& out);
    static Json write(bool value) { return value; }
};

template <>
struct ValueCodec<qint32> {
    static void read(const Json& j, qint32& out);
    static Json write(qint32 value) { return value; }
};

template <>
struct ValueCodec<qint64> {
    static void read(const Json& j, qint64& out);
    static Json write(qint64 value) { return value; }
};

template <>
struct ValueCodec<double> {
    static void read(const Json& j, double& out);
    static Json write(double value) {
        checkFinite(value);
        return value;
    }
};

template <>
struct ValueCodec<QString> {
    static void read(const Json& j, QString& out);
    static Json write(const QString& value);
};

template <DbEnum E>
struct ValueCodec<E> {
    static void read(const Json& j, E& out) {
        if (!j.is_string())
            throwWrongType(j, "string");
        const auto entry = fromWireName<E>(j.get_ref<const Json::string_t&>());
        if (!entry)
            throwNotWireName(EnumTable<E>::name);
        out = *entry;
    }
    static Json write(E value) { return std::string(wireName(value)); }
};

template <class V>
struct ValueCodec<std::optional<V>> {
    static void read(const Json& j, std::optional<V>& out) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        V value{};
        ValueCodec<V>::read(j, value);
        out = std::move(value);
    }
    static Json write(const std::optional<V>& value) { return value ? ValueCodec<V>::write(*value) : Json(); }
};

template <class V>
struct ValueCodec<QList<V>> {
    static void read(const Json& j, QList<V>& out) {
        if (!j.is_array())
            throwWrongType(j, "array");
        out.clear();
        out.reserve(qsizetype(j.size()));
        std::size_t index = 0;
        for (const Json& element : j) {
            try {
                ValueCodec<V>::read(element, out.emplace_back());
            } catch (DecodeError& e) {
                e.insideIndex(index);
                throw;
            }
            ++index;
        }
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
    static void read(const Json& j, OrderedMap<V>& out) {
        if (!j.is_object())
            throwWrongType(j, "object");
        out = {};
        out.reserve(qsizetype(j.size()));
        for (const auto& [key, element] : j.items()) {
            V value{};
            try {
                ValueCodec<V>::read(element, value);
            } catch (DecodeError& e) {
                e.insideKey(key);
                throw;
            }
            out.insert(QString::fromStdString(key), std::move(value));
        }
    }
    static Json write(const OrderedMap<V>& map) {
        Json object = Json::object();
        for (const auto& [key, value] : map)
            object.emplace(key.toStdString(), ValueCodec<V>::write(value));
        return object;
    }
};

template <class M>
constexpr bool isNullable = false;
template <class V>
constexpr bool isNullable<std::optional<V>> = true;

template <Record R>
struct ValueCodec<R> {
    static void read(const Json& j, R& out) {
        if (!j.is_object())
            throwWrongType(j, "object");
        const auto& object = j.get_ref<const Json::object_t&>();
        // Keys usually arrive in table order, so the next unread entry is tried before a search.
        auto cursor = object.begin();
        const auto lookUp = [&](std::string_view key) -> const Json* {
            if (cursor != object.end() && cursor->first == key)
                return &(cursor++)->second;
            for (auto it = object.begin(); it != object.end(); ++it) {
                if (it->first == key) {
                    cursor = it + 1;
                    return &it->second;
                }
            }
            return nullptr;
        };
        std::apply([&](const auto&... f) { (readField(lookUp(f.key), f, out), ...); }, fieldsOf<R>());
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
    template <class M>
    static void readField(const Json* value, const Field<R, M>& f, R& out) {
        try {
            if (value)
                ValueCodec<M>::read(*value, out.*(f.member));
            else if (f.required)
                throwMissingKey();
        } catch (DecodeError& e) {
            e.insideKey(f.key);
            throw;
        }
    }
};

}  // namespace detail
}  // namespace velmora::model
