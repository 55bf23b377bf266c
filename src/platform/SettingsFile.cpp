/*
 * Keeps string settings in an INI-like text file, addressed by "group/name" keys. Nothing is
 * cached: each lookup parses the file again, and a change reads all values, merges the new ones
 * and writes the whole text back through the private-file functions.
 */
#include "platform/SettingsFile.h"

#include "platform/PrivateFiles.h"

#include <QStringList>

namespace velmora::platform {
namespace {

// QSettings' name for the values outside any group.
const QString kGeneral = QStringLiteral("General");

// The first slash divides: "a/b/c" is name "b/c" in group "a".
QString groupOf(const QString& key) {
    const qsizetype slash = key.indexOf(u'/');
    return slash < 0 ? kGeneral : key.left(slash);
}

// Without a slash indexOf gives -1, so mid(0) returns the whole key.
QString nameIn(const QString& key) { return key.mid(key.indexOf(u'/') + 1); }

}  // namespace

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {}

QString SettingsFile::value(const QString& key) const { return read().value(key); }

QMap<QString, QString> SettingsFile::read() const {
    QMap<QString, QString> values;
    QString group;
    // A file that cannot be read counts as empty, so its lookups give empty strings.
    const QString text = QString::fromUtf8(readPrivateFile(path_).value_or(QByteArray()));
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const QStringView trimmed = line.trimmed();
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            group = trimmed.sliced(1, trimmed.size() - 2).toString();
        } else if (const qsizetype equals = trimmed.indexOf(u'='); equals > 0) {
            const QString name = trimmed.left(equals).trimmed().toString();
            // The General group is dropped from the key, mirroring groupOf, so a key without a
            // slash comes back unchanged after a write.
            values.insert(group.isEmpty() || group == kGeneral ? name : group + u'/' + name,
                          trimmed.sliced(equals + 1).trimmed().toString());
        }
    }
    return values;
}

// An empty value removes its key; keys not named in the changes keep their values.
bool SettingsFile::change(const QMap<QString, QString>& changes) const {
    QMap<QString, QString> values = read();
    for (auto change = changes.begin(); change != changes.end(); ++change) {
        if (change.value().isEmpty())
            values.remove(change.key());
        else
            values.insert(change.key(), change.value());
    }
    // Collected by group first, so each header is written once, with groups in sorted order.
    QMap<QString, QStringList> groups;
    for (auto value = values.begin(); value != values.end(); ++value)
        groups[groupOf(value.key())] << nameIn(value.key()) + u'=' + value.value();
    QString text;
    for (auto group = groups.begin(); group != groups.end(); ++group)
        text += u'[' + group.key() + QStringLiteral("]\n") + group.value().join(u'\n') + QStringLiteral("\n\n");
    return writePrivateFile(path_, text.toUtf8());
}

}  // namespace velmora::platform
