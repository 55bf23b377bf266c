#pragma once

#include "strings/Placeholders.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <concepts>
#include <type_traits>

namespace velmora {

// The client's one key-to-text table, built on first use and never changed afterwards.
class Strings {
public:
    // The text under key, or the key itself when the table has no such row.
    static QString get(const QString& key);

    // The text under key with "%N$d"/"%N$s" filled by the N-th argument: whole numbers in plain
    // decimal, strings as they are. Missing arguments leave their placeholders visible; surplus
    // ones change nothing.
    template <typename... Args>
    static QString format(const QString& key, const Args&... args) {
        return strings::fillPlaceholders(get(key), QStringList{argumentText(args)...});
    }

private:
    static QString argumentText(const QString& text) { return text; }
    static QString argumentText(QStringView text) { return text.toString(); }
    static QString argumentText(const char* utf8) { return QString::fromUtf8(utf8); }

    template <std::integral T>
    requires(!std::same_as<T, bool>) static QString argumentText(T number) {
        if constexpr (std::is_signed_v<T>)
            return QString::number(static_cast<qlonglong>(number));
        else
            return QString::number(static_cast<qulonglong>(number));
    }
};

}  // namespace velmora
