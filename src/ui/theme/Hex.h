#pragma once

#include <QColor>
#include <QStringView>

namespace velmora::ui::theme {

// "#RRGGBB" (or without "#") as an opaque colour. Digits above the lowest six are ignored, so
// an alpha byte cannot make a colour translucent. Throws std::invalid_argument for text that is
// not one hexadecimal number.
QColor hex(QStringView text);

}  // namespace velmora::ui::theme
