#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace velmora::ui::components {

// A text handed over from QML where null or undefined stands for none.
std::optional<QString> optionalText(const QVariant& value);
// The other way: none becomes null.
QVariant textOrNull(const std::optional<QString>& text);

}  // namespace velmora::ui::components
