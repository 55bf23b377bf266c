#include "ui/components/MapHolder.h"

#include "model/NumberFormat.h"
#include "ui/Session.h"
#include "ui/components/BridgeHandler.h"
#include "ui/components/MapController.h"
#include "ui/components/MapMessage.h"
#include "ui/components/MapPage.h"

#include <QFile>

namespace velmora::ui::components {

namespace {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

QString readScript(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

MapHolder::MapHolder(QObject* parent)
    : QObject(parent), bridge_(new BridgeHandler([this](const QString& m) { receive(m); }, this)) {}

MapHolder::~MapHolder() = default;

void MapHolder::classBegin() {}

void MapHolder::componentComplete() {
    pageDark_ = dark_;
    page_ = assembleMapPage(readMapResource, centerLat_, centerLon_, zoom_, BaseMap::configured(dark_, bottomInset_))
                .value_or(QString());
    Q_EMIT pageChanged();
}

void MapHolder::setDark(bool dark) {
    if (dark_ == dark)
        return;
    dark_ = dark;
    sendScheme();
    Q_EMIT darkChanged();
}

MapState MapHolder::mapState() const { return mapState_; }

void MapHolder::setMapState(const MapState& state) {
    mapState_ = state;
    latest_ = stateDocument(state);
    flush();
    Q_EMIT mapStateChanged();
}

MapController* MapHolder::controller() const { return controller_; }

void MapHolder::setController(MapController* controller) {
    if (controller_ == controller)
        return;
    controller_ = controller;
    if (controller) {
        const QPointer<MapHolder> self(this);
        controller->setFunctions(
            [self](double step) {
                if (self)
                    self->eval(QStringLiteral("vlm.zoomBy(%1)").arg(model::formatDouble(step)));
            },
            [self](const model::LatLon& p) {
                if (self)
                    self->eval(QStringLiteral("vlm.moveTo(%1, %2)")
                                   .arg(model::formatDouble(p.lat), model::formatDouble(p.lon)));
            });
    }
    Q_EMIT controllerChanged();
}

QString MapHolder::page() const { return page_; }

QObject* MapHolder::bridge() const { return bridge_; }

QString MapHolder::bridgeScript() const {
    return readScript(QStringLiteral(":/qtwebchannel/qwebchannel.js")) + u'\n' +
           readScript(QStringLiteral(":/files/map-bridge.js"));
}

void MapHolder::attach(QObject* web) {
    web_ = web;
    // The page lives at the service's address: the installed session's, so a test's map is its
    // own service's and not the one compiled in.
    if (web)
        QMetaObject::invokeMethod(web, "loadHtml", Q_ARG(QString, page_),
                                  Q_ARG(QUrl, QUrl(Session::installedBaseUrl())));
}

bool MapHolder::admitNavigation() { return !std::exchange(navigated_, true); }

void MapHolder::eval(const QString& script) {
    if (ready_)
        run(script);
}

void MapHolder::run(const QString& script) {
    if (web_)
        QMetaObject::invokeMethod(web_, "runJavaScript", Q_ARG(QString, script));
}

void MapHolder::flush() {
    if (!latest_ || !ready_ || latest_ == lastSent_)
        return;
    lastSent_ = latest_;
    run(QStringLiteral("vlm.state(%1)").arg(*latest_));
}

void MapHolder::sendScheme() {
    if (!ready_ || dark_ == schemeSent_)
        return;
    schemeSent_ = dark_;
    run(dark_ ? QStringLiteral("vlm.scheme(\"dark\")") : QStringLiteral("vlm.scheme(\"light\")"));
}

void MapHolder::receive(const QString& text) {
    const auto message = readMapMessage(text);
    if (!message)
        return;
    std::visit(Overloaded{
                   [this](const map_message::Ready&) {
                       const bool first = !std::exchange(ready_, true);
                       // A (re)loaded page starts in the scheme it was assembled with.
                       schemeSent_ = pageDark_;
                       sendScheme();
                       lastSent_.reset();
                       flush();
                       if (first)
                           Q_EMIT readyChanged();
                   },
                   [this](const map_message::Click& click) { Q_EMIT requestClicked(QString::number(click.id)); },
                   [this](const map_message::Idle& idle) { Q_EMIT cameraIdle(idle.lat, idle.lon); },
               },
               *message);
}

}  // namespace velmora::ui::components
