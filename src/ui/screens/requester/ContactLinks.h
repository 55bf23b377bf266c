#pragma once

#include <QString>

#include <optional>

namespace velmora::ui::screens {

// Profile links built from what another user typed into their profile. A name that does not look
// like a user name of that service gives no link at all, so nothing the service passes on can bend
// the link into another path, query or scheme.

// Telegram: the prefix, then a name of 5 to 32 Latin letters, digits and "_" (a leading "@" dropped).
std::optional<QString> telegramLink(const QString& prefix, const QString& userName);

// VK: "https://vk.com/id" and the id when it is all digits, else "https://vk.com/" and a short name
// of 2 to 32 Latin letters, digits, "_" and ".".
std::optional<QString> vkLink(const QString& userId);

}  // namespace velmora::ui::screens
