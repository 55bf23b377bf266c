#include "ui/screens/requester/ContactLinks.h"

#include <QRegularExpression>

namespace velmora::ui::screens {

std::optional<QString> telegramLink(const QString& prefix, const QString& userName) {
    static const QRegularExpression name(QStringLiteral("\\A[A-Za-z0-9_]{5,32}\\z"));
    const QString bare = userName.startsWith(u'@') ? userName.mid(1) : userName;
    if (!name.match(bare).hasMatch())
        return std::nullopt;
    return prefix + bare;
}

std::optional<QString> vkLink(const QString& userId) {
    static const QRegularExpression digits(QStringLiteral("\\A[0-9]{1,20}\\z"));
    static const QRegularExpression shortName(QStringLiteral("\\A[A-Za-z0-9_.]{2,32}\\z"));
    if (digits.match(userId).hasMatch())
        return QStringLiteral("https://vk.com/id") + userId;
    if (shortName.match(userId).hasMatch())
        return QStringLiteral("https://vk.com/") + userId;
    return std::nullopt;
}

}  // namespace velmora::ui::screens
