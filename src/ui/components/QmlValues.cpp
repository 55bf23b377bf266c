#include "ui/components/QmlValues.h"

namespace velmora::ui::components {

std::optional<QString> optionalText(const QVariant& value) {
    if (value.isNull() || !value.canConvert<QString>())
        return std::nullopt;
    return value.toString();
}

QVariant textOrNull(const std::optional<QString>& text) {
    return text ? QVariant(*text) : QVariant::fromValue(nullptr);
}

}  // namespace velmora::ui::components
