#include "qml/Harness.h"

#include <gtest/gtest.h>

#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QtQml/QQmlExtensionPlugin>

#include "ui/QmlSetup.h"

Q_IMPORT_QML_PLUGIN(VelmoraPlugin)

namespace velmora::test {

QStringList& qmlMessages() {
    static QStringList messages;
    return messages;
}

}  // namespace velmora::test

namespace {

void recordMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // The web engine's module says this of its own value types when a map view first loads it.
    const bool webEngineNote = message.startsWith(u"QWebEngine") && message.contains(u"as a QML type");
    if (type != QtDebugMsg && type != QtInfoMsg && !webEngineNote)
        velmora::test::qmlMessages().append(message);
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir runtime;
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    QtWebEngineQuick::initialize();  // the map view's page needs it before the application exists
    QGuiApplication app(argc, argv);
    velmora::ui::applyStyle();
    qInstallMessageHandler(recordMessage);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
