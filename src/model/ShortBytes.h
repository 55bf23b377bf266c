#pragma once

// Comparing the short texts of a document (keys, repeated values) in a few word loads, where a
// byte loop or a call into the C library would cost more than the rest of their handling.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace velmora::model::detail {

template <class Int>
inline Int loadWord(const char* at) {
    Int value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// Both hold at least `size` bytes; the words overlap rather than read past the end.
inline bool sameBytes(const char* a, const char* b, std::size_t size) {
    if (size >= 8) {
        for (std::size_t at = 0; at + 8 < size; at += 8) {
            if (loadWord<std::uint64_t>(a + at) != loadWord<std::uint64_t>(b + at))
                return false;
        }
        return loadWord<std::uint64_t>(a + size - 8) == loadWord<std::uint64_t>(b + size - 8);
    }
    if (size >= 4)
        return loadWord<std::uint32_t>(a) == loadWord<std::uint32_t>(b) &&
               loadWord<std::uint32_t>(a + size - 4) == loadWord<std::uint32_t>(b + size - 4);
    for (std::size_t at = 0; at < size; ++at) {
        if (a[at] != b[at])
            return false;
    }
    return true;
}

}  // namespace velmora::model::detail
