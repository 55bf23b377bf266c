#pragma once

// Reading and writing of every record of the project, driven by the record's field table (Record.h).
//
// Reading refuses the whole document when a required key is absent, when a non-nullable member
// (one with a default too) holds null, when a value has another JSON type than the member, when an
// integer is out of range or is written with a fraction or exponent (3.0 is not an integer), or when
// an enumeration value is not exactly one of its wire names. Unknown keys are skipped.
// Writing is compact, keys in table order, defaults written, null members left out.

#include "model/CodecDetail.h"

namespace velmora::model {

// How deeply a document may nest objects and arrays; a deeper one fails to decode, on every path.
// No record of the wire comes near it.
inline constexpr std::size_t kMaxDocumentDepth = 256;

// Throws DecodeError.
template <class T>
T decode(QByteArrayView json) {
    T out{};
    detail::parseAndRead(json, &out, [](void* target, const detail::JsonValue& root) {
        detail::ValueCodec<T>::read(root, *static_cast<T*>(target));
    });
    return out;
}

template <class T>
Json toJson(const T& value) {
    return detail::ValueCodec<T>::write(value);
}

// For a document already built, as the stand-in's are; it is read through its text like any other.
template <class T>
T fromJson(const Json& value) {
    return decode<T>(detail::dumpDocument(value));
}

// Throws EncodeError for a NaN or infinite number.
template <class T>
QByteArray encode(const T& value) {
    return detail::dumpDocument(toJson(value));
}

}  // namespace velmora::model
