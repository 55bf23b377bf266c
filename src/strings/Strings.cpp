#include "strings/Strings.h"

#include "strings/StringTable.h"

#include <QHash>

namespace velmora {

namespace {

// Built by the first caller on whichever thread it runs; the language guarantees that
// concurrent first callers wait for that one build.
const QHash<QString, QString>& table() {
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> built;
        const auto entries = strings::stringTable();
        built.reserve(qsizetype(entries.size()));
        for (const strings::StringEntry& entry : entries)
            built.insert(entry.key.toString(), entry.text.toString());
        return built;
    }();
    return map;
}

}  // namespace

QString Strings::get(const QString& key) {
    const auto& map = table();
    const auto found = map.constFind(key);
    return found == map.constEnd() ? key : *found;
}

}  // namespace velmora
