/*
 * Asks desktopHandlesScheme about the tel scheme on small made-up desktops and checks when the
 * answer is yes. Each case builds a new Desktop, which points the four XDG variables at folders of
 * its own, installs one program there, writes one association file and asks. The variables belong
 * to the whole process, so the destructor puts the old values back before the next case starts.
 */
#include "platform/LinkHandlers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace velmora::platform {
namespace {

// A desktop's file associations in folders of its own: the user's and the system's configuration and
// data folders, each starting empty.
class Desktop {
public:
    Desktop() {
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
            kept_[name] = qgetenv(name);
            const QString folder = root_.filePath(QString::fromLatin1(name));
            // QFile creates no missing folders, so write() relies on the applications folder being
            // there already.
            QDir().mkpath(folder + QStringLiteral("/applications"));
            qputenv(name, QFile::encodeName(folder));
        }
    }
    ~Desktop() {
        for (const auto& [name, value] : kept_) {
            // qgetenv gives a null array for a variable that was not set; putting back an empty
            // value instead would leave it set, which is not the state it had.
            if (value.isNull())
                qunsetenv(name.c_str());
            else
                qputenv(name.c_str(), value);
        }
    }

    void write(const char* folder, const QString& file, const QByteArray& text) const {
        QFile out(root_.filePath(QString::fromLatin1(folder)) + u'/' + file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
    }

private:
    QTemporaryDir root_;
    std::map<std::string, QByteArray> kept_;
};

TEST(LinkHandlers, AProgramCountsOnlyWhenAnAssociationNamesAnInstalledOne) {
    // The last case guards against matching by prefix: telegram begins with tel, yet it says
    // nothing about tel links.
    const struct {
        const char* name;
        const char* folder;
        const char* file;
        QByteArray text;
        bool handled;
    } cases[] = {
        {"nothing names the scheme", "XDG_DATA_DIRS", "applications/mimeinfo.cache",
         "[MIME Cache]\nx-scheme-handler/https=browser.desktop;\n", false},
        {"the system's cache of the applications", "XDG_DATA_DIRS", "applications/mimeinfo.cache",
         "[MIME Cache]\nx-scheme-handler/tel=dialler.desktop;\n", true},
        {"the user's default", "XDG_CONFIG_HOME", "mimeapps.list",
         "[Default Applications]\nx-scheme-handler/tel=dialler.desktop\n", true},
        {"a removed association", "XDG_CONFIG_HOME", "mimeapps.list",
         "[Removed Associations]\nx-scheme-handler/tel=dialler.desktop;\n", false},
        {"a program that is not installed", "XDG_CONFIG_DIRS", "mimeapps.list",
         "[Added Associations]\nx-scheme-handler/tel=gone.desktop;\n", false},
        {"a longer scheme of the same start", "XDG_DATA_HOME", "applications/mimeinfo.cache",
         "[MIME Cache]\nx-scheme-handler/telegram=dialler.desktop;\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Desktop desktop;
        desktop.write("XDG_DATA_DIRS", QStringLiteral("applications/dialler.desktop"), "[Desktop Entry]\n");
        desktop.write(c.folder, QString::fromLatin1(c.file), c.text);
        EXPECT_EQ(desktopHandlesScheme(QStringLiteral("tel")), c.handled);
    }
}

}  // namespace
}  // namespace velmora::platform
