#include "ui/QmlSetup.h"

#include "api/CappedNetwork.h"
#include "ui/SecretFieldAccessible.h"

#include <QFont>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>
#include <QQuickStyle>
#include <QQuickWindow>

namespace velmora::ui {

namespace {

// Pictures from the service load under the limits of its calls: without them one that never ends
// holds its loader, and the memory it piles up, for ever.
class CappedNetworkFactory : public QQmlNetworkAccessManagerFactory {
public:
    QNetworkAccessManager* create(QObject* parent) override {
        return new api::CappedNetwork(api::CallLimits{}, parent);
    }
};

}  // namespace

void prepareGraphicsForMaps() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
}

void applyStyle() {
    QQuickStyle::setStyle(QStringLiteral("Material"));
    QFont font = QGuiApplication::font();
    font.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("Noto Color Emoji")});
    QGuiApplication::setFont(font);
}

void prepareEngine(QQmlEngine& engine) {
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Asked from the engine's loader threads as well; it keeps no state, so one serves every engine.
    static CappedNetworkFactory network;
    engine.setNetworkAccessManagerFactory(&network);
    SecretFieldAccessible::install();
}

}  // namespace velmora::ui
