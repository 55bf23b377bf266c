#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace velmora::ui::components {

// A text for QML where null stands for none.
QVariant textOrNull(const std::optional<QString>& text);
// A text from a QML property typed `string`, where empty stands for none.
std::optional<QString> nonEmpty(const QString& text);

}  // namespace velmora::ui::components
