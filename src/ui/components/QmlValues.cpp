/*
 * Maps an absent text to QML null, as a default QVariant would arrive there as undefined.
 */
#include "ui/components/QmlValues.h"

namespace velmora::ui::components {

QVariant textOrNull(const std::optional<QString>& text) {
    return text ? QVariant(*text) : QVariant::fromValue(nullptr);
}

std::optional<QString> nonEmpty(const QString& text) { return text.isEmpty() ? std::nullopt : std::optional(text); }

}  // namespace velmora::ui::components
