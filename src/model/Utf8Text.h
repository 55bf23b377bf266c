#pragma once

#include <QString>

#include <string_view>

namespace velmora::model::detail {

// UTF-8 the parser has checked, as a QString that keeps a leading U+FEFF: in a text it is a
// character like any other (Qt's own conversion takes it for a byte order mark and drops it).
QString fromCheckedUtf8(std::string_view text);

}  // namespace velmora::model::detail
