/*
 * Answers lookups by icon name from a hash built out of the generated table.
 */
#include "ui/icons/TablerIcons.h"

#include "ui/icons/TablerIconPaths.h"

#include <QHash>

namespace velmora::ui {

namespace {

struct IconTable {
    QHash<QString, QStringList> paths;
    QStringList names;
};

const IconTable& table() {
    // Built on the first call and kept for the life of the program; C++ runs the initialiser once
    // even if threads race for it.
    static const IconTable built = [] {
        IconTable icons;
        for (const IconPaths& icon : tablerIconPaths()) {
            QStringList paths;
            for (QStringView path : icon.paths)
                paths.append(path.toString());
            icons.names.append(icon.name.toString());
            icons.paths.insert(icons.names.back(), paths);
        }
        return icons;
    }();
    return built;
}

}  // namespace

// An unknown name gives an empty list, which TablerIcon takes as nothing to draw.
QStringList TablerIcons::paths(const QString& name) { return table().paths.value(name); }

QStringList TablerIcons::names() { return table().names; }

bool TablerIcons::isFilled(const QString& name) { return name.endsWith(u"-filled"); }

}  // namespace velmora::ui
