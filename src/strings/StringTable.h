#pragma once

#include <QStringView>

#include <span>

namespace velmora::strings {

struct StringEntry {
    QStringView key;
    QStringView text;
};

// The built-in key-to-text pairs, each key once.
std::span<const StringEntry> stringTable();

}  // namespace velmora::strings
