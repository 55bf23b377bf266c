/*
 * Makes random hexadecimal tokens and compares secrets without stopping at the first difference.
 */
#include "standin/Tokens.h"

#include <algorithm>
#include <random>

namespace velmora::standin {

// Each byte becomes two digits, high half first, so 16 bytes give 32 characters and the value 200
// becomes c8.
std::string randomToken(std::size_t bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device source;
    std::uniform_int_distribution<int> byte(0, 255);
    std::string token;
    token.reserve(bytes * 2);
    for (std::size_t i = 0; i < bytes; ++i) {
        int value = byte(source);
        token.push_back(kHex[value >> 4]);
        token.push_back(kHex[value & 15]);
    }
    return token;
}

bool sameSecret(std::string_view a, std::string_view b) {
    std::size_t length = std::max(a.size(), b.size());
    // Unequal lengths count at once; the zero padding below would otherwise make a text equal to
    // itself followed by a zero byte.
    unsigned difference = a.size() == b.size() ? 0U : 1U;
    for (std::size_t i = 0; i < length; ++i) {
        unsigned char left = i < a.size() ? static_cast<unsigned char>(a[i]) : 0;
        unsigned char right = i < b.size() ? static_cast<unsigned char>(b[i]) : 0;
        difference |= static_cast<unsigned>(left ^ right);
    }
    return difference == 0;
}

}  // namespace velmora::standin
