#pragma once

// What every fuzz target checks with: a property that does not hold is a finding like a crash, so it
// stops the run with the property's name, and libFuzzer keeps the input.

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace velmora::fuzz {

inline void expect(bool holds, const char* property) {
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

inline QByteArrayView bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArrayView(data, qsizetype(size));
}

// Bad UTF-8 reads as replacement characters, as text from outside reaches the client.
inline QString text(const std::uint8_t* data, std::size_t size) { return QString::fromUtf8(bytes(data, size)); }

}  // namespace velmora::fuzz
