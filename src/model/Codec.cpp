#include "model/Codec.h"

#include "model/NumberFormat.h"

#include <cmath>
#include <limits>

namespace velmora::model::detail {

namespace {

std::string_view typeName(const Json& value) {
    if (value.is_number_float())
        return "fractional number";
    if (value.is_number())
        return "integer";
    return value.type_name();
}

template <class Int>
Int readInteger(const Json& j) {
    if (j.is_number_unsigned()) {
        const auto v = j.get<Json::number_unsigned_t>();
        if (v <= Json::number_unsigned_t(std::numeric_limits<Int>::max()))
            return Int(v);
    } else if (j.is_number_integer()) {
        const auto v = j.get<Json::number_integer_t>();
        if (v >= std::numeric_limits<Int>::min() && v <= std::numeric_limits<Int>::max())
            return Int(v);
    } else {
        throwWrongType(j, "integer");
    }
    throw DecodeError("integer out of range");
}

}  // namespace

void throwWrongType(const Json& value, std::string_view expected) {
    throw DecodeError("expected " + std::string(expected) + ", found " + std::string(typeName(value)));
}

void throwMissingKey() { throw DecodeError("missing"); }

void throwNotWireName(std::string_view enumeration) {
    throw DecodeError("not a wire name of " + std::string(enumeration));
}

void checkFinite(double value) {
    if (!std::isfinite(value))
        throw EncodeError("a NaN or infinite number has no JSON form");
}

Json parseDocument(QByteArrayView bytes) {
    try {
        return Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::parse_error& e) {
        throw DecodeError(std::string("not JSON: ") + e.what());
    } catch (const Json::out_of_range& e) {
        // A number beyond double's range, such as 1e400, is a document no record can hold.
        throw DecodeError(std::string("not JSON: ") + e.what());
    }
}

namespace {

// The library's compact form, except that doubles keep their fraction in the client's one number
// form ("1.0E-5", never "1e-05").
void dumpValue(const Json& value, std::string& out) {
    if (value.is_object()) {
        out += '{';
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it != value.begin())
                out += ',';
            out += Json(it.key()).dump();
            out += ':';
            dumpValue(it.value(), out);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (it != value.begin())
                out += ',';
            dumpValue(*it, out);
        }
        out += ']';
    } else if (value.is_number_float()) {
        out += formatDouble(value.get<double>()).toStdString();
    } else {
        out += value.dump();
    }
}

}  // namespace

QByteArray dumpDocument(const Json& document) {
    std::string text;
    dumpValue(document, text);
    return QByteArray(text.data(), qsizetype(text.size()));
}

void ValueCodec<bool>::read(const Json& j, bool& out) {
    if (!j.is_boolean())
        throwWrongType(j, "boolean");
    out = j.get<bool>();
}

void ValueCodec<qint32>::read(const Json& j, qint32& out) { out = readInteger<qint32>(j); }

void ValueCodec<qint64>::read(const Json& j, qint64& out) { out = readInteger<qint64>(j); }

void ValueCodec<double>::read(const Json& j, double& out) {
    if (!j.is_number())
        throwWrongType(j, "number");
    out = j.get<double>();
}

void ValueCodec<QString>::read(const Json& j, QString& out) {
    if (!j.is_string())
        throwWrongType(j, "string");
    const auto& text = j.get_ref<const Json::string_t&>();
    out = QString::fromUtf8(text.data(), qsizetype(text.size()));
}

Json ValueCodec<QString>::write(const QString& value) { return value.toStdString(); }

}  // namespace velmora::model::detail
