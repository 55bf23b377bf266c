#include "model/Codec.h"

#include "model/NumberFormat.h"
#include "model/ShortBytes.h"
#include "model/TextPool.h"
#include "model/Utf8Text.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora::model::detail {

namespace {

using simdjson::dom::element_type;

std::string_view typeName(const JsonValue& value) {
    switch (value.type()) {
        case element_type::ARRAY:
            return "array";
        case element_type::OBJECT:
            return "object";
        case element_type::INT64:
        case element_type::UINT64:
            return "integer";
        case element_type::DOUBLE:
            return "fractional number";
        case element_type::STRING:
            return "string";
        case element_type::BOOL:
            return "boolean";
        case element_type::NULL_VALUE:
            return "null";
    }
    return "value";
}

template <class Int>
Int readInteger(const JsonValue& j) {
    if (j.type() == element_type::UINT64) {
        const std::uint64_t v = j.get_uint64().value_unsafe();
        if (v <= std::uint64_t(std::numeric_limits<Int>::max()))
            return Int(v);
    } else if (j.type() == element_type::INT64) {
        const std::int64_t v = j.get_int64().value_unsafe();
        if (v >= std::numeric_limits<Int>::min() && v <= std::numeric_limits<Int>::max())
            return Int(v);
    } else {
        throwWrongType(j, "integer");
    }
    throw DecodeError("integer out of range");
}

[[noreturn]] void throwNotJson(simdjson::error_code error) {
    throw DecodeError(std::string("not JSON: ") + simdjson::error_message(error));
}

// The parser takes a root scalar up to the first byte that cannot continue it, and takes a NUL for
// the end of the document there ("123\0"). No control byte but white space is JSON anywhere: outside
// a string only white space may surround the value, and inside one they are escaped.
void refuseControlBytes(QByteArrayView bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
            throwNotJson(simdjson::TRAILING_CONTENT);
    }
}

[[noreturn]] void throwTooDeep() {
    throw DecodeError("nested deeper than " + std::to_string(kMaxDocumentDepth) + " levels");
}

// A number too large for a 64-bit integer is one simdjson refuses, while JSON allows it and a
// record may simply skip it under an unknown key. Such rare documents are read once by the slower
// parser, which takes these numbers as doubles, and written again in that form, member by member as
// they come: a key that repeats stays repeated, so the document reads the same as on the fast path,
// and the parser's own depth (it knows no limit) is held to the fast path's.
class BigIntegersAsDoubles {
public:
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    std::string written;

    bool null() { return value("null"); }
    bool boolean(bool b) { return value(b ? "true" : "false"); }
    bool number_integer(Json::number_integer_t n) { return value(std::to_string(n)); }
    bool number_unsigned(Json::number_unsigned_t n) { return value(std::to_string(n)); }
    bool number_float(Json::number_float_t d, const string_t&) { return value(formatDouble(d).toStdString()); }
    bool string(string_t& text) { return value(Json(text).dump()); }
    bool binary(binary_t&) { return false; }
    bool start_object(std::size_t) { return open('{'); }
    bool key(string_t& key) {
        separate();
        written += Json(key).dump();
        written += ':';
        afterKey_ = true;
        return true;
    }
    bool end_object() { return close('}'); }
    bool start_array(std::size_t) { return open('['); }
    bool end_array() { return close(']'); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    // A comma before every member or element but the first of its container.
    void separate() {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (firstInLevel_.empty())
            return;
        if (!firstInLevel_.back())
            written += ',';
        firstInLevel_.back() = false;
    }
    bool value(std::string_view text) {
        separate();
        written += text;
        return true;
    }
    bool open(char bracket) {
        if (firstInLevel_.size() >= kMaxDocumentDepth)
            throwTooDeep();
        separate();
        written += bracket;
        firstInLevel_.push_back(true);
        return true;
    }
    bool close(char bracket) {
        firstInLevel_.pop_back();
        written += bracket;
        return true;
    }

    std::vector<bool> firstInLevel_;
    bool afterKey_ = false;
};

std::string withBigIntegersAsDoubles(QByteArrayView bytes, simdjson::error_code error) {
    BigIntegersAsDoubles rewriter;
    rewriter.written.reserve(std::size_t(bytes.size()));
    try {
        if (!Json::sax_parse(bytes.begin(), bytes.end(), &rewriter))
            throwNotJson(error);
    } catch (const Json::exception&) {
        throwNotJson(error);
    }
    return std::move(rewriter.written);
}

}  // namespace

void throwWrongType(const JsonValue& value, std::string_view expected) {
    throw DecodeError("expected " + std::string(expected) + ", found " + std::string(typeName(value)));
}

void throwNotWireName(std::string_view enumeration) {
    throw DecodeError("not a wire name of " + std::string(enumeration));
}

void checkFinite(double value) {
    if (!std::isfinite(value))
        throw EncodeError("a NaN or infinite number has no JSON form");
}

bool isNull(const JsonValue& value) { return value.is_null(); }

namespace {

inline std::string_view textOf(const JsonValue& value) {
    if (value.type() != element_type::STRING)
        throwWrongType(value, "string");
    return value.get_string().value_unsafe();
}

}  // namespace

std::string_view readText(const JsonValue& value) { return textOf(value); }

void visitElements(const JsonValue& array, void* context, ElementVisitor visit) {
    simdjson::dom::array elements;
    if (array.get(elements))
        throwWrongType(array, "array");
    std::size_t index = 0;
    for (const simdjson::dom::element element : elements)
        visit(context, index++, element);
}

std::size_t elementCount(const JsonValue& array) {
    simdjson::dom::array elements;
    if (array.get(elements))
        throwWrongType(array, "array");
    return elements.size();
}

std::size_t memberCount(const JsonValue& object) {
    simdjson::dom::object members;
    if (object.get(members))
        throwWrongType(object, "object");
    return members.size();
}

void visitMembers(const JsonValue& object, void* context, MemberVisitor visit) {
    simdjson::dom::object members;
    if (object.get(members))
        throwWrongType(object, "object");
    for (const simdjson::dom::key_value_pair member : members)
        visit(context, member.key, member.value);
}

namespace {

// Keys usually arrive in table order, so the search starts after the last row found, and wraps, so
// that a member left out by the writer costs one miss rather than a scan from the top.
std::size_t rowOf(const MemberTable& table, std::string_view key, std::size_t from) {
    for (std::size_t step = 0; step < table.count; ++step) {
        const std::size_t row = from + step < table.count ? from + step : from + step - table.count;
        const std::string_view candidate = table.keys[row];
        if (candidate.size() == key.size() && sameBytes(candidate.data(), key.data(), key.size()))
            return row;
    }
    return table.count;
}

}  // namespace

std::uint64_t readMembers(const JsonValue& object, void* record, const MemberTable& table) {
    simdjson::dom::object members;
    if (object.get(members))
        throwWrongType(object, "object");
    std::uint64_t seen = 0;
    std::size_t next = 0;
    for (const simdjson::dom::key_value_pair member : members) {
        const std::size_t row = rowOf(table, member.key, next);
        if (row == table.count)
            continue;
        next = row + 1 == table.count ? 0 : row + 1;
        seen |= std::uint64_t(1) << row;
        table.readers[row](member.value, record);
    }
    return seen;
}

namespace {

// Past this size a document's parser buffers (several times the document) are given back once it
// has been read, so that one large answer does not hold its memory for the rest of the process.
constexpr std::size_t kKeptParserCapacity = 4 * 1024 * 1024;

struct DocumentReader {
    // The parser keeps its depth when it grows for a larger document, so it is set once per parser.
    // Its depth counts one level more than the document's own nesting.
    static constexpr std::size_t kParserDepth = kMaxDocumentDepth + 1;
    void limitDepth() {
        if (parser.max_depth() != kParserDepth &&
            parser.allocate(simdjson::dom::MINIMAL_DOCUMENT_CAPACITY, kParserDepth))
            throw std::bad_alloc();
    }
    void shrink() noexcept {
        if (parser.capacity() > kKeptParserCapacity)
            parser = simdjson::dom::parser();
    }

    simdjson::dom::parser parser;
    TextPool texts;
};

thread_local TextPool* currentTexts = nullptr;
thread_local std::size_t currentDocumentBytes = 0;

}  // namespace

std::size_t documentBytes() { return currentDocumentBytes; }

void parseAndRead(QByteArrayView bytes, void* out, RootReader read) {
    // Readers keep their buffers between documents; a document read while another one is being
    // read (never done today) gets a reader of its own rather than overwriting the outer one.
    thread_local DocumentReader shared;
    thread_local bool sharedInUse = false;
    std::unique_ptr<DocumentReader> own;
    DocumentReader& reader = sharedInUse ? *(own = std::make_unique<DocumentReader>()) : shared;
    struct Restore {
        DocumentReader& reader;
        bool releasesShared;
        TextPool* outerTexts;
        std::size_t outerBytes;
        ~Restore() {
            reader.shrink();
            if (releasesShared)
                sharedInUse = false;
            currentTexts = outerTexts;
            currentDocumentBytes = outerBytes;
        }
    } restore{reader, !sharedInUse, currentTexts, currentDocumentBytes};
    sharedInUse = true;

    static constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (bytes.size() >= 3 && std::string_view(bytes.data(), 3) == byteOrderMark)
        bytes = bytes.sliced(3);
    // An empty view may carry no buffer at all, which the parser must not be handed.
    if (bytes.isEmpty())
        throwNotJson(simdjson::EMPTY);
    reader.limitDepth();
    simdjson::dom::element root;
    simdjson::error_code error = reader.parser.parse(bytes.data(), std::size_t(bytes.size())).get(root);
    std::string rewritten;
    if (error == simdjson::NUMBER_ERROR) {
        rewritten = withBigIntegersAsDoubles(bytes, error);
        error = reader.parser.parse(rewritten).get(root);
    }
    if (error)
        throwNotJson(error);
    if (!root.is_array() && !root.is_object())
        refuseControlBytes(bytes);
    reader.texts.startDocument();
    currentTexts = &reader.texts;
    currentDocumentBytes = std::size_t(bytes.size());
    read(out, root);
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

void ValueCodec<bool>::read(const JsonValue& j, bool& out) {
    if (j.type() != element_type::BOOL)
        throwWrongType(j, "boolean");
    out = j.get_bool().value_unsafe();
}

void ValueCodec<qint32>::read(const JsonValue& j, qint32& out) { out = readInteger<qint32>(j); }

void ValueCodec<qint64>::read(const JsonValue& j, qint64& out) { out = readInteger<qint64>(j); }

void ValueCodec<double>::read(const JsonValue& j, double& out) {
    if (!j.is_number())
        throwWrongType(j, "number");
    out = j.get_double().value_unsafe();
}

namespace {

// In this file's own readers without a call of its own: a text value is read for nearly every member.
inline void takeTextInPlace(std::string_view text, QString& out) {
    if (currentTexts)
        currentTexts->take(text, out);
    else
        out = fromCheckedUtf8(text);
}

}  // namespace

void takeText(std::string_view text, QString& out) { takeTextInPlace(text, out); }

void ValueCodec<QString>::read(const JsonValue& j, QString& out) { takeTextInPlace(textOf(j), out); }

bool readShortTexts(const JsonValue& array, QList<QString>& out) {
    simdjson::dom::array elements;
    if (array.get(elements))
        throwWrongType(array, "array");
    const std::size_t count = elements.size();
    if (!currentTexts || count == 0 || count > TextPool::kListed)
        return false;
    std::array<std::string_view, TextPool::kListed> texts;
    std::size_t index = 0;
    for (const simdjson::dom::element element : elements) {
        try {
            texts[index] = textOf(element);
        } catch (DecodeError& e) {
            e.insideIndex(index);
            throw;
        }
        ++index;
    }
    currentTexts->takeList(texts.data(), count, out);
    return true;
}

Json ValueCodec<QString>::write(const QString& value) { return value.toStdString(); }

}  // namespace velmora::model::detail
