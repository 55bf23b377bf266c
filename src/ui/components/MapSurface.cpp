/*
 * Keeps one web page per window and moves its view from holder to holder. lend() places the view,
 * loads the page if needed and shows the holder's state; the page answers over the bridge, and
 * receive() turns its messages into the holder's signals. Scripts run only once the page said it
 * is ready; state changes dropped before that are covered by show(), which the ready message
 * calls. showing_ numbers the turns, so late messages can be told apart, and sent_ is the base
 * later changes are measured against. restart() brings back a page that died or hung.
 */
#include "ui/components/MapSurface.h"

#include "strings/Strings.h"
#include "ui/Log.h"

#include "ui/components/BridgeHandler.h"
#include "ui/components/CompactJson.h"
#include "ui/components/MapHolder.h"
#include "ui/components/MapMessage.h"
#include "ui/components/MapScheme.h"
#include "ui/components/MapWheel.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

namespace velmora::ui::components {

namespace {

// Joins lambdas into one visitor: their call operators form one overload set, from which
// std::visit picks by the message's type.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

QString readScript(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QQuickItem* makeView(MapSurface* surface, QQuickWindow* window, QQmlEngine* engine) {
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Velmora/components/MapSurfaceView.qml")));
    QObject* made = component.createWithInitialProperties({{QStringLiteral("surface"), QVariant::fromValue(surface)}});
    auto* view = qobject_cast<QQuickItem*>(made);
    if (!view) {
        qCWarning(uiLog).noquote() << "the map surface's view could not be made:" << component.errorString();
        delete made;
        return nullptr;
    }
    // The surface owns the view as a QObject, apart from its visual parent, so place() and park()
    // can move it between items without changing who deletes it.
    view->setParent(surface);
    view->setParentItem(window->contentItem());
    view->setVisible(false);
    return view;
}

// A screen that names a point to bring into view opens there: it may have learnt that point only after
// it took the map, when its first centre was read.
model::LatLon opening(const MapHolder& holder) {
    const std::optional<model::LatLon>& focus = holder.mapState().focus;
    // A focus off the earth's ranges would spoil the page's first view, so the holder's centre
    // serves instead.
    if (focus && onEarth(focus->lat, focus->lon))
        return *focus;
    return {holder.centerLat(), holder.centerLon()};
}

QString viewDocument(const MapHolder& holder, qint64 showing) {
    const model::LatLon center = opening(holder);
    return json::object({{"lat", json::number(center.lat)},
                         {"lon", json::number(center.lon)},
                         {"zoom", json::number(holder.zoom())},
                         {"inset", json::number(double(holder.bottomInset()))},
                         {"seq", QString::number(showing)},
                         {"fit", json::boolean(holder.keepMarkersInView())}});
}

}  // namespace

// A load that outlasts the timer is handled as a renderer's end, so both count towards the same
// limit.
MapSurface::MapSurface(QObject* parent, int readyWaitMs)
    : QObject(parent), bridge_(new BridgeHandler([this](const QString& m) { receive(m); }, this)) {
    readyWait_.setSingleShot(true);
    readyWait_.setInterval(readyWaitMs);
    connect(&readyWait_, &QTimer::timeout, this, &MapSurface::restart);
}

MapSurface::~MapSurface() = default;

MapSurface* MapSurface::of(QQuickWindow* window, QQmlEngine* engine) {
    // The surface is a direct child of its window: later calls find it there, and it is deleted
    // with the window.
    if (auto* surface = window->findChild<MapSurface*>(QString(), Qt::FindDirectChildrenOnly))
        return surface;
    map_scheme::prepare();
    auto* surface = new MapSurface(window);
    surface->window_ = window;
    surface->engine_ = engine;
    surface->view_ = makeView(surface, window, engine);
    // The filter is a child of the window, not of the surface, so it may outlive the surface;
    // hence the guarded pointer.
    new MapWheel(window, [surface = QPointer(surface)]() -> QQuickItem* {
        return surface && surface->tenant_ ? surface->tenant_->place() : nullptr;
    });
    return surface;
}

QObject* MapSurface::bridge() const { return bridge_; }

QString MapSurface::bridgeScript() const {
    return readScript(QStringLiteral(":/qtwebchannel/qwebchannel.js")) + u'\n' +
           readScript(QStringLiteral(":/files/map-bridge.js"));
}

void MapSurface::attach(QObject* web) {
    web_ = web;
    map_scheme::serve(web);
    // A newly attached web view has loaded nothing, whatever the one before it had.
    loaded_ = false;
    load();
}

// The exchange answers with the old value and marks the load as used in one step; restart() clears
// the mark for the next load.
bool MapSurface::admitNavigation() { return !std::exchange(navigated_, true); }

void MapSurface::rendererEnded() { restart(); }

// A style or state that kills the renderer at every load would otherwise load the page for ever.
void MapSurface::restart() {
    constexpr int kLoadsWithoutDrawing = 3;
    ready_ = false;
    sent_.reset();
    readyWait_.stop();
    setDrawn(false);
    // Ends 1, 2 and 3 in a row without a drawing each load the page again; the 4th stops. A drawn
    // message sets the count back to 0.
    if (++endsUndrawn_ > kLoadsWithoutDrawing) {
        tell(QStringLiteral("map.stopped"));
        return;
    }
    tell(QStringLiteral("map.restarting"));
    // Both marks are cleared before the view is replaced, because the new view loads the page
    // while it attaches and that load must be admitted.
    navigated_ = false;
    loaded_ = false;
    if (!replaceView())
        load();
}

// A web view whose renderer died while its page loaded again starts the next one without the
// scripts it was given (the bridge), and that page never says it is ready: a new view starts clean,
// and loads the page as it attaches.
bool MapSurface::replaceView() {
    if (!view_ || !window_ || !engine_)
        return false;
    // The followers resize whatever view_ points at, so they must go before it points at the new
    // view.
    disconnect(followWidth_);
    disconnect(followHeight_);
    view_->setVisible(false);
    // Deleted later, since the call that led here may have come from this very view.
    view_->deleteLater();
    // Cleared before the new view is made: attach() sets it again, and clearing it afterwards
    // would lose the new web view.
    web_ = nullptr;
    view_ = makeView(this, window_, engine_);
    if (tenant_)
        place();
    return view_;
}

void MapSurface::tell(const QString& key) {
    const QString notice = key.isEmpty() ? QString() : Strings::get(key);
    if (notice_ == notice)
        return;
    notice_ = notice;
    Q_EMIT noticeChanged();
}

void MapSurface::lend(MapHolder* holder) {
    if (tenant_ == holder)
        return;
    // Comes before the exchange, so that the earlier holder is the one told its map is no longer
    // drawn.
    setDrawn(false);
    const QPointer<MapHolder> before = std::exchange(tenant_, holder);
    // Raised before show(), which writes the number into the page's document.
    ++showing_;
    dark_ = holder->dark();
    place();
    load();
    // The scheme goes ahead of the state, so the page does not first draw the new screen in the
    // old colours.
    sendScheme();
    show();
    if (before)
        Q_EMIT before->readyChanged();
    if (ready_)
        Q_EMIT holder->readyChanged();
}

void MapSurface::giveBack(const MapHolder* holder) {
    if (!holder || tenant_ != holder)
        return;
    // Told while the holder is still the tenant; after the next line the signal would not reach
    // it. The page stays loaded for the next holder.
    setDrawn(false);
    tenant_ = nullptr;
    ++showing_;
    if (ready_)
        run(QStringLiteral("vlm.clear()"));
    sent_.reset();
    park();
}

bool MapSurface::heldBy(const MapHolder* holder) const { return holder && tenant_ == holder; }

void MapSurface::stateChanged(const MapHolder* holder) {
    if (!heldBy(holder) || !ready_)
        return;
    const MapState now = holder->mapState();
    // Must run before the comparison below: it moves the track in sent_ forward, so the track is
    // not sent a second time. If it sends nothing, a differing track goes whole with the other
    // changes.
    if (sent_)
        extendTrack(now.track);
    // near_ stays the same for the whole turn, so each document picks its markers around the same
    // point.
    const std::optional<QString> changes = sent_ ? stateChanges(*sent_, now, near_) : stateDocument(now, near_);
    sent_ = now;
    if (changes)
        run(QStringLiteral("vlm.state(%1)").arg(*changes));
}

// A helper's next point adds itself to the way the page draws, instead of the whole way again.
void MapSurface::extendTrack(const QList<model::LatLon>& track) {
    std::optional<QList<json::Member>> change = trackChange(sent_->track, track);
    if (!change)
        return;
    sent_->track = track;
    change->prepend({QStringLiteral("seq"), QString::number(showing_)});
    run(QStringLiteral("vlm.extend(%1)").arg(json::object(*change)));
}

void MapSurface::darkChanged(const MapHolder* holder) {
    if (!heldBy(holder))
        return;
    dark_ = holder->dark();
    sendScheme();
}

void MapSurface::eval(const MapHolder* holder, const QString& script) {
    if (heldBy(holder) && ready_)
        run(script);
}

// The opening is kept after the load, so a page that dies before a screen takes it can load there
// again.
void MapSurface::loadAhead(model::LatLon centre, double zoom, bool dark) {
    if (tenant_)
        return;
    ahead_ = Opening{centre, zoom};
    dark_ = dark;
    load();
}

// The page opens where its first screen looks, so its first drawing is of the right place.
void MapSurface::load() {
    if (loaded_ || !web_ || (!tenant_ && !ahead_))
        return;
    loaded_ = true;
    // The scheme may change while the page loads. If it loads light and dark_ turns true
    // meanwhile, the ready message compares against light and sends dark.
    pageDark_ = dark_;
    const Opening at = tenant_ ? Opening{opening(*tenant_), tenant_->zoom()} : *ahead_;
    const int inset = tenant_ ? tenant_->bottomInset() : 0;
    web_->setProperty("url", map_scheme::pageUrl(at.centre.lat, at.centre.lon, at.zoom, dark_, inset));
    // A page loaded again once its renderer died can hang before it runs its script.
    if (endsUndrawn_ > 0)
        readyWait_.start();
}

// Called from both lend() and the ready message; whichever comes second finds a tenant and a ready
// page and does the work.
void MapSurface::show() {
    if (!ready_ || !tenant_)
        return;
    sent_ = tenant_->mapState();
    near_ = opening(*tenant_);
    // Both documents go into one arg() call: with two calls in a row, a "%2" inside the first
    // document's text would be replaced as well.
    run(QStringLiteral("vlm.show(%1, %2)").arg(viewDocument(*tenant_, showing_), stateDocument(*sent_, near_)));
}

void MapSurface::sendScheme() {
    if (!ready_ || dark_ == schemeSent_)
        return;
    schemeSent_ = dark_;
    run(dark_ ? QStringLiteral("vlm.scheme(\"dark\")") : QStringLiteral("vlm.scheme(\"light\")"));
}

void MapSurface::run(const QString& script) {
    if (web_)
        QMetaObject::invokeMethod(web_, "runJavaScript", Q_ARG(QString, script));
}

// What the page reported for an earlier screen's turn is not this screen's.
bool MapSurface::current(qint64 showing) const { return tenant_ && showing == showing_; }

// Tells whoever is the tenant at this moment, so callers that change the tenant call it first.
void MapSurface::setDrawn(bool drawn) {
    if (drawn_ == drawn)
        return;
    drawn_ = drawn;
    Q_EMIT drawnChanged();
    if (tenant_)
        Q_EMIT tenant_->drawnChanged();
}

void MapSurface::receive(const QString& text) {
    const auto message = readMapMessage(text);
    if (!message)
        return;
    std::visit(Overloaded{
                   [this](const map_message::Ready&) {
                       // Set first, because sendScheme() and show() do nothing while the page is
                       // not ready.
                       ready_ = true;
                       readyWait_.stop();
                       // A (re)loaded page starts in the scheme it was assembled with.
                       schemeSent_ = pageDark_;
                       sendScheme();
                       setDrawn(false);
                       show();
                       if (tenant_)
                           Q_EMIT tenant_->readyChanged();
                   },
                   [this](const map_message::Click& click) {
                       if (current(click.showing))
                           Q_EMIT tenant_->requestClicked(QString::number(click.id));
                   },
                   [this](const map_message::Idle& idle) {
                       if (current(idle.showing))
                           Q_EMIT tenant_->cameraIdle(idle.lat, idle.lon);
                   },
                   [this](const map_message::Drawn& drawn) {
                       // A drawing for an earlier turn still proves that the renderer works, so
                       // the count is cleared before the turn is checked.
                       endsUndrawn_ = 0;
                       if (!current(drawn.showing))
                           return;
                       setDrawn(true);
                       tell({});
                   },
               },
               *message);
}

void MapSurface::place() {
    QQuickItem* place = tenant_ ? tenant_->place() : nullptr;
    if (!view_ || !place)
        return;
    // Without this the previous holder's item would go on resizing the view.
    disconnect(followWidth_);
    disconnect(followHeight_);
    view_->setParentItem(place);
    view_->setPosition({0, 0});
    view_->setSize(place->size());
    followWidth_ = connect(place, &QQuickItem::widthChanged, view_, [this, place] { view_->setWidth(place->width()); });
    followHeight_ =
        connect(place, &QQuickItem::heightChanged, view_, [this, place] { view_->setHeight(place->height()); });
    view_->setVisible(true);
}

// Takes the view out of the holder's item, which may go away with its screen, and keeps it hidden
// under the window with its page alive.
void MapSurface::park() {
    if (!view_ || !window_)
        return;
    disconnect(followWidth_);
    disconnect(followHeight_);
    view_->setVisible(false);
    view_->setParentItem(window_->contentItem());
}

}  // namespace velmora::ui::components
