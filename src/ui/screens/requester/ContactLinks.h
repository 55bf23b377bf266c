#pragma once

#include <QString>

#include <optional>

namespace velmora::ui::screens {

// A VK profile link built from what another user typed into their profile (Telegram's is
// platform::telegramProfileUrl). An id that does not look like one of VK's gives no link at all, so
// nothing the service passes on can bend the link into another path, query or scheme:
// "https://vk.com/id" and the id when it is all digits, else "https://vk.com/" and a short name of
// 2 to 32 Latin letters, digits, "_" and ".".
std::optional<QString> vkLink(const QString& userId);

}  // namespace velmora::ui::screens
