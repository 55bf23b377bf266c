/*
 * Finds the emoji for a kind of help by searching one ordered list, built on first use and shared
 * by reference.
 */
#include "ui/screens/account/KindIcon.h"

namespace velmora::ui::screens {

const QList<QPair<QString, QString>>& kindIcons() {
    static const QList<QPair<QString, QString>> icons{
        {QStringLiteral("tow"), QStringLiteral("\U0001F69B")},
        {QStringLiteral("tire"), QStringLiteral("\U0001F6DE")},
        {QStringLiteral("electric"), QStringLiteral("\U0001F50C")},
        {QStringLiteral("fuel"), QStringLiteral("\u26FD")},
        {QStringLiteral("other"), QStringLiteral("\U0001F6E0\uFE0F")},
    };
    return icons;
}

QString kindIcon(const QString& kind) {
    for (const auto& [known, icon] : kindIcons()) {
        if (known == kind)
            return icon;
    }
    // An unmatched kind takes the last entry, so "other" has to stay at the end of the list.
    return kindIcons().last().second;
}

}  // namespace velmora::ui::screens
