/*
 * Accepts an id only when the whole of it fits one of two patterns; \z, unlike $, also refuses a
 * trailing line break.
 */
#include "ui/screens/requester/ContactLinks.h"

#include <QRegularExpression>

namespace velmora::ui::screens {

std::optional<QString> vkLink(const QString& userId) {
    static const QRegularExpression digits(QStringLiteral("\\A[0-9]{1,20}\\z"));
    static const QRegularExpression shortName(QStringLiteral("\\A[A-Za-z0-9_.]{2,32}\\z"));
    // Tested first because 12345 also fits the short-name pattern, and must become id12345.
    if (digits.match(userId).hasMatch())
        return QStringLiteral("https://vk.com/id") + userId;
    if (shortName.match(userId).hasMatch())
        return QStringLiteral("https://vk.com/") + userId;
    return std::nullopt;
}

}  // namespace velmora::ui::screens
