#pragma once

#include <QMap>
#include <QString>

namespace velmora::platform {

// The client's settings file (velmora.ini): single-line values under "group/key" names, in the INI
// form QSettings reads. QSettings would write through a link planted in the file's place (and make
// its target the user's alone); this file is replaced whole instead, readable by its user alone.
class SettingsFile {
public:
    explicit SettingsFile(QString path);

    // Empty when the file holds no such value, or is no file of the client's own (a link, say).
    QString value(const QString& key) const;
    // Sets each value, an empty one removing its key, and writes the file anew; false when refused.
    bool change(const QMap<QString, QString>& values) const;

private:
    QMap<QString, QString> read() const;

    QString path_;
};

}  // namespace velmora::platform
