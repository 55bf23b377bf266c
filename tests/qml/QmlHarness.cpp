/*
 * Renders each QML fixture of one folder in the light and the dark scheme, saves a picture of it
 * and fails when Qt logged a warning meanwhile. The cases come from listing the folder at run
 * time, so a new fixture file becomes two more cases by itself. Warnings travel from the message
 * handler to the test through one shared list, which a test empties at its start and checks at its
 * end. The handler is installed in main, ahead of the tests.
 */
#include "ui/QmlSetup.h"
#include "ui/icons/TablerIcons.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

// The plugin is linked in statically and no other code here names it; this reference registers it,
// so that `import Velmora` resolves.
Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace {

QStringList g_messages;

void recordMessage(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_messages.append(message);
}

struct Shot {
    QString fixture;  // file name under the fixture folder, without ".qml"
    QString scheme;   // "light" or "dark"
};

std::vector<Shot> shots()
{
    std::vector<Shot> all;
    const QStringList files = QDir(QStringLiteral(VELMORA_FIXTURE_DIR)).entryList({QStringLiteral("*.qml")}, QDir::Files, QDir::Name);
    // `chopped(4)` takes off ".qml": "Card.qml" gives {"Card", "light"} and {"Card", "dark"}.
    for (const QString& file : files)
        for (const char* scheme : {"light", "dark"})
            all.push_back({file.chopped(4), QString::fromLatin1(scheme)});
    return all;
}

// The fixture inside the theme, in a window as wide as a phone, as tall as the fixture wants.
constexpr auto kWindow = R"(
import QtQuick
import QtQuick.Controls.Material
import Velmora

ApplicationWindow {
    width: 400
    height: Math.max(48, loader.height)
    visible: true
    color: Theme.colors.background
    VelmoraTheme {
        anchors.fill: parent
        Loader {
            id: loader
            width: parent.width
            source: "%1"
        }
    }
}
)";

void PrintTo(const Shot& shot, std::ostream* out)
{
    *out << (shot.fixture + u' ' + shot.scheme).toStdString();
}

class ComponentShot : public ::testing::TestWithParam<Shot> {};

TEST_P(ComponentShot, RendersWithoutWarnings)
{
    const Shot& shot = GetParam();
    qputenv("VELMORA_COLOR_SCHEME", shot.scheme.toUtf8());
    g_messages.clear();
    {
        // Window, component and engine die at the end of this block, in that order, so warnings
        // from their tear-down are in the list when it is checked below.
        QQmlEngine engine;
        velmora::ui::prepareEngine(engine);
        engine.rootContext()->setContextProperty(QStringLiteral("iconNames"), velmora::ui::TablerIcons::names());
        const QUrl fixture = QUrl::fromLocalFile(QStringLiteral(VELMORA_FIXTURE_DIR "/") + shot.fixture + QStringLiteral(".qml"));
        QQmlComponent component(&engine);
        component.setData(QString::fromLatin1(kWindow).arg(fixture.toString()).toUtf8(), QUrl::fromLocalFile(QStringLiteral(VELMORA_FIXTURE_DIR "/../Window.qml")));
        std::unique_ptr<QObject> root(component.create());
        ASSERT_TRUE(root) << component.errorString().toStdString();
        auto* window = qobject_cast<QQuickWindow*>(root.get());
        ASSERT_TRUE(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
        window->update();
        swapped.wait(2000);
        const QImage image = window->grabWindow();
        ASSERT_FALSE(image.isNull());
        QDir().mkpath(QStringLiteral(VELMORA_SCREENSHOT_DIR));
        EXPECT_TRUE(image.save(QStringLiteral(VELMORA_SCREENSHOT_DIR "/%1-%2.png").arg(shot.fixture, shot.scheme)));
    }
    EXPECT_TRUE(g_messages.isEmpty()) << g_messages.join(u'\n').toStdString();
}

// GoogleTest takes only letters, digits and underscores in a case name, hence the underscore here
// and the space in PrintTo.
INSTANTIATE_TEST_SUITE_P(Fixtures, ComponentShot, ::testing::ValuesIn(shots()),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                             return (info.param.fixture + u'_' + info.param.scheme).toStdString();
                         });

}  // namespace

int main(int argc, char** argv)
{
    // Declared before the application, which may look for the runtime folder as it starts; the
    // temporary one is removed when main returns.
    QTemporaryDir runtime;
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QGuiApplication app(argc, argv);
    velmora::ui::applyStyle();
    qInstallMessageHandler(recordMessage);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
