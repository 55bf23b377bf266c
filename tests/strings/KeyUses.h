#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace velmora::test {

// A key literal handed to the strings table's lookup (`Strings::get`/`format` in C++,
// `Strings.get` in QML). A literal that is only the start of a built key ("vehicle.type." + ...)
// is a prefix: some key of the table must begin with it.
struct KeyUse {
    QString key;
    bool prefix = false;
    int line = 0;

    bool operator==(const KeyUse&) const = default;
};

// Every key literal of every lookup call in a source text. Other literals of a call (format's
// arguments, the non-literal parts of a built key) are not keys and are left out.
QList<KeyUse> keyUses(QStringView source);

// "file:line: key" for each use in the source that the strings table does not hold.
QStringList unknownKeys(QStringView source, const QString& fileName);

}  // namespace velmora::test
