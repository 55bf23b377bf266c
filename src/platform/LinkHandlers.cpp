/*
 * Tells whether an installed program is named for a link scheme, by reading the desktop's
 * association files directly. The scheme becomes a MIME type, each list file is searched for
 * programs given to that type, and each name found is looked up in the application folders. The
 * search ends at the first installed program, so the order of the lists does not change the
 * answer.
 */
#include "platform/LinkHandlers.h"

#include <QFile>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>

namespace velmora::platform {
namespace {

// The groups of an association file that give a type to programs.
const QStringList kGivingGroups{QStringLiteral("[Default Applications]"), QStringLiteral("[Added Associations]"),
                                QStringLiteral("[MIME Cache]")};

// The desktop files an association file names for the type.
QStringList namedPrograms(const QString& path, const QString& type) {
    QFile file(path);
    // A list that is missing or cannot be read names no programs, and the search goes on with the
    // next.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList programs;
    bool giving = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // A group lasts until the next header, so the same key under a group that is not in
        // kGivingGroups is passed over.
        if (line.startsWith(u'[')) {
            giving = kGivingGroups.contains(line);
            continue;
        }
        // For tel, "x-scheme-handler/tel=a.desktop;b.desktop;" has its equals sign at 20 and gives
        // two names; the empty part after the last semicolon is skipped.
        const qsizetype equals = line.indexOf(u'=');
        if (giving && equals > 0 && line.left(equals).trimmed() == type)
            programs << line.mid(equals + 1).split(u';', Qt::SkipEmptyParts);
    }
    return programs;
}

QStringList applicationFolders() {
    QStringList folders;
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders << data + QStringLiteral("/applications");
    return folders;
}

// A list may still name a program that has been removed, so a name counts only if its desktop file
// exists.
bool installed(const QString& program, const QStringList& folders) {
    return std::any_of(folders.begin(), folders.end(),
                       [&](const QString& folder) { return QFile::exists(folder + u'/' + program.trimmed()); });
}

}  // namespace

bool desktopHandlesScheme(const QString& scheme) {
    const QString type = QStringLiteral("x-scheme-handler/") + scheme;
    const QStringList folders = applicationFolders();
    QStringList lists;
    for (const QString& config : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists << config + QStringLiteral("/mimeapps.list");
    for (const QString& folder : folders)
        lists << folder + QStringLiteral("/mimeapps.list") << folder + QStringLiteral("/mimeinfo.cache");
    return std::any_of(lists.begin(), lists.end(), [&](const QString& list) {
        const QStringList programs = namedPrograms(list, type);
        return std::any_of(programs.begin(), programs.end(),
                           [&](const QString& program) { return installed(program, folders); });
    });
}

}  // namespace velmora::platform
