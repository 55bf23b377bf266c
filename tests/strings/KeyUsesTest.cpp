/*
 * Checks the scanner that finds string keys in source text, then turns it on the client's own
 * sources. The first tests feed keyUses and unknownKeys small snippets and compare keys, prefix
 * marks and line numbers. The last one walks the source folders, gathers the keys that the strings
 * table lacks and fails with their places.
 */
#include "strings/KeyUses.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

using namespace Qt::StringLiterals;
using velmora::test::KeyUse;
using velmora::test::keyUses;
using velmora::test::unknownKeys;

namespace velmora::test {

void PrintTo(const KeyUse& use, std::ostream* os) {
    *os << use.line << ':' << use.key.toStdString() << (use.prefix ? " (prefix)" : "");
}

}  // namespace velmora::test

namespace {

struct ScanCase {
    const char* name;
    QString source;
    QList<KeyUse> uses;
};

TEST(KeyUses, FindsTheKeyOfEveryLookupForm) {
    const ScanCase cases[] = {
        {"QML", uR"(text: Strings.get("login.vk"))"_s, {{u"login.vk"_s, false, 1}}},
        {"QML, single quotes", uR"(Strings.get('login.vk'))"_s, {{u"login.vk"_s, false, 1}}},
        {"QStringLiteral", uR"(Strings::get(QStringLiteral("appName")))"_s, {{u"appName"_s, false, 1}}},
        {"u-literal", uR"(Strings::get(u"appName"_s))"_s, {{u"appName"_s, false, 1}}},
        {"both sides of a choice",
         uR"(Strings::get(mine ? QStringLiteral("a.b")
                                                         : QStringLiteral("c.d")))"_s,
         {{u"a.b"_s, false, 1}, {u"c.d"_s, false, 1}}},
        {"format: the key, not its arguments",
         uR"(Strings::format(u"common.rub"_s, u"x"_s, f("y")))"_s,
         {{u"common.rub"_s, false, 1}}},
        {"format: a comma inside the key's expression",
         uR"(Strings::format(pick(1, 2) ? "a" : "b", n))"_s,
         {{u"a"_s, false, 1}, {u"b"_s, false, 1}}},
        {"built key: the start is a prefix",
         uR"(Strings::get(QStringLiteral("vehicle.type.") + db(t)))"_s,
         {{u"vehicle.type."_s, true, 1}}},
        {"built key: a tail names nothing", uR"(Strings.get(prefix + ".title"))"_s, {}},
        {"no literal", uR"(Strings::get(key); Strings.get(row.labelKey))"_s, {}},
        {"line of each call",
         u"a\nStrings.get(\"x\")\n\nStrings::get(u\"y\"_s)"_s,
         {{u"x"_s, false, 2}, {u"y"_s, false, 4}}},
        {"other tables' lookups", uR"(Other.get("x"); MyStrings.get("y"); strings.get("z"))"_s, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keyUses(c.source), c.uses) << c.name;
}

TEST(KeyUses, AMisspeltKeyIsReportedWithItsPlace) {
    const QString qml =
        uR"(Button {
    text: Strings.get("login.telegram")
    ToolTip.text: Strings.get("login.telegarm")
})"_s;
    EXPECT_EQ(unknownKeys(qml, u"Login.qml"_s), QStringList{u"Login.qml:3: login.telegarm"_s});

    // Both literals are followed by "+", so each is looked up as a prefix. The table has keys that
    // begin with "vehicle.type." but none with "vehicle.typ.", because the dot has to follow the
    // "p" directly.
    const QString cpp = uR"(Strings::get(QStringLiteral("vehicle.type.") + t); Strings::get(u"vehicle.typ."_s + t);)"_s;
    EXPECT_EQ(unknownKeys(cpp, u"a.cpp"_s), QStringList{u"a.cpp:1: vehicle.typ."_s});
}

// Every key the client's code looks up, in QML and in C++, is a row of the table.
TEST(KeyUses, EveryKeyUsedInTheSourcesIsInTheTable) {
    QStringList unknown;
    // A folder that cannot be found yields no files and so no unknown keys, which would let the
    // test pass without reading anything. This set records what was really scanned.
    QSet<QString> scanned;
    for (const char* folder : {"src", "qml", "app"}) {
        QDirIterator files(QStringLiteral(VELMORA_SOURCE_DIR "/") + QLatin1String(folder),
                           {u"*.cpp"_s, u"*.h"_s, u"*.qml"_s}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
            const QString source = QString::fromUtf8(file.readAll());
            unknown += unknownKeys(source, file.fileName());
            // Entries join the file's suffix and the key: appName used in a .cpp file becomes "cpp
            // appName".
            for (const KeyUse& use : keyUses(source))
                scanned.insert(file.fileName().section(u'.', -1) + u' ' + use.key);
        }
    }
    EXPECT_TRUE(unknown.isEmpty()) << unknown.join(u'\n').toStdString();
    // The scan reached both languages' files.
    EXPECT_TRUE(scanned.contains(u"qml common.back"_s));
    EXPECT_TRUE(scanned.contains(u"cpp appName"_s));
}

}  // namespace
