#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>

namespace velmora::data {

// An id taken from a link or a route: a signed 64-bit decimal and nothing else (no blanks, no "+",
// no other digits), else none.
std::optional<qint64> parseDecimalId(QStringView text);

}  // namespace velmora::data
