/*
 * Holds the home map's state and gathers it for display. Two separate loads feed it: load()
 * fetches helpers, requests and their counts, and loadPlaces() the places of the chosen layers
 * around the camera. mapState() merges both with the own marker and the home place, so a change in
 * these sources is announced by mapStateChanged. Camera moves go the other way, as calls on the
 * controller. For a saved prompt to count, restoreState() has to run before attached().
 */
#include "ui/screens/map/MapScreenModel.h"

#include "api/ApiException.h"
#include "api/VelmoraApi.h"
#include "data/Repo.h"
#include "platform/PlatformServices.h"
#include "strings/Strings.h"
#include "ui/components/PoiColors.h"
#include "ui/components/RequestPresentation.h"
#include "ui/components/ShownText.h"
#include "ui/screens/LocationFailure.h"
#include "ui/screens/map/MapDefaults.h"
#include "ui/screens/map/NearbyText.h"

namespace velmora::ui::screens {

namespace {

const QString kAskLocation = QStringLiteral("askLocation");
constexpr int kPlacesQuietMs = 300;
constexpr int kHintMs = 3000;
constexpr qsizetype kActiveLineLength = 80;

// The first characters of a text, never cutting a character of two code units in half.
QString leading(const QString& text, qsizetype length) {
    QString cut = text.left(length);
    // left() counts UTF-16 units: if the 80th is the first half of an emoji, the result has 79.
    if (!cut.isEmpty() && cut.back().isHighSurrogate())
        cut.chop(1);
    return cut;
}

}  // namespace

// The controller is a child object of the model and is deleted with it.
MapScreenModel::MapScreenModel(QObject* parent)
    : ScreenModel(parent), controller_(new components::MapController(this)) {
    // summary() puts the error before the counts, so a changed error changes the summary too.
    connect(this, &ScreenModel::errorChanged, this, &MapScreenModel::summaryChanged);
    connect(this, &ScreenModel::repoChanged, this, &MapScreenModel::mapStateChanged);
    connect(this, &ScreenModel::repoChanged, this, &MapScreenModel::activeChanged);
}

MapScreenModel::~MapScreenModel() = default;

void MapScreenModel::attached() {
    connect(&repo(), &data::Repo::positionChanged, this, &MapScreenModel::mapStateChanged);
    connect(&repo(), &data::Repo::meChanged, this, &MapScreenModel::mapStateChanged);
    connect(&repo(), &data::Repo::activeChanged, this, &MapScreenModel::activeChanged);
    // A machine with no location service has no access to allow: the first locate says so instead.
    const platform::PlatformServices& device = repo().platform();
    // A prompt restored as open stays open, whatever the device says now.
    if (!askLocation_)
        setAskLocation(!device.locationAllowed() && device.locationServicePresent());
    // With the prompt open, the first load does without a new fix; allowLocation() loads again
    // with one.
    const bool locateFirst = !askLocation();
    scope().launch([this, locateFirst]() -> QCoro::Task<> { co_await load(locateFirst); });
}

QVariantMap MapScreenModel::saveState() const { return {{kAskLocation, askLocation()}}; }

void MapScreenModel::restoreState(const QVariantMap& state) {
    const auto saved = state.constFind(kAskLocation);
    // A state without the key leaves the flag as it is.
    if (saved != state.cend())
        setAskLocation(saved->toBool());
}

QCoro::Task<> MapScreenModel::load(bool locate) {
    // Two loads may overlap (the first one and the prompt's); the one started last wins.
    const quint64 call = loads_.ticket();
    std::optional<model::LatLon> located;
    if (locate)
        located = co_await repo().locate();
    // Without a fix, whether it failed or was not asked for, the last known position serves, then
    // the default centre.
    const model::LatLon centre = located.value_or(currentCenter());
    try {
        model::MapNearby found = co_await repo().api().mapNearby(centre.lat, centre.lon, kNearbyRadiusM);
        if (!loads_.admit(call))
            co_return;
        nearby_ = std::move(found);
        Q_EMIT mapStateChanged();
        Q_EMIT summaryChanged();
    } catch (const api::ApiException& failure) {
        // nearby_ is left untouched, so the markers of an earlier load stay on the map.
        fail(failure.payload().message);
    }
}

void MapScreenModel::toggleLayer(const QString& kind) {
    // removeOne() tells whether the kind was present: if so it is now off, otherwise it is added,
    // so no kind is listed twice.
    if (!layers_.removeOne(kind))
        layers_.append(kind);
    Q_EMIT layersChanged();
    reloadPlaces();
}

void MapScreenModel::cameraIdle(double lat, double lon) {
    const model::LatLon centre{lat, lon};
    // An unset camera_ equals no point, so the first rest is taken.
    if (camera_ == centre)
        return;
    camera_ = centre;
    reloadPlaces();
}

// Keyed on the layers and the camera: every change drops the running load, so a burst of changes
// asks once, for the last state, after a quiet spell.
void MapScreenModel::reloadPlaces() {
    // Comes before the check for layers, so switching off the last one also stops a load that
    // would bring its places back.
    placesJob_.cancel();
    if (layers_.isEmpty()) {
        if (!pois_.isEmpty()) {
            pois_.clear();
            Q_EMIT mapStateChanged();
        }
        return;
    }
    // Until the map has reported a rest, places are sought around the known position.
    const model::LatLon centre = camera_.value_or(currentCenter());
    placesJob_ = scope().launch([this, kinds = layers_, centre]() -> QCoro::Task<> {
        // A change within these 300 ms cancels the run here, before a request goes out.
        co_await sleep_(kPlacesQuietMs);
        co_await loadPlaces(kinds, centre);
    });
}

// The parameters are taken by value because references could dangle while the coroutine is
// suspended.
QCoro::Task<> MapScreenModel::loadPlaces(QStringList kinds, model::LatLon centre) {
    try {
        pois_ = co_await repo().api().mapPois(centre.lat, centre.lon, kNearbyRadiusM, kinds);
        Q_EMIT mapStateChanged();
    } catch (const api::ApiException&) {
        // The places already shown stay; a layer that fails to load says nothing.
    }
}

void MapScreenModel::requestClicked(qint64 id) { nav().openHelperView(id); }

void MapScreenModel::openActive() {
    if (hasActive())
        nav().openOwnRequest(repo().active());
}

void MapScreenModel::openChat() { nav().open(Navigation::Screen::Chat); }

void MapScreenModel::zoomIn() { controller_->zoomBy(1.0); }

void MapScreenModel::zoomOut() { controller_->zoomBy(-1.0); }

void MapScreenModel::locate() {
    scope().launch([this]() -> QCoro::Task<> {
        const auto point = co_await repo().locate();
        if (point)
            controller_->moveTo(*point);
        else
            fail(locationFailure(repo().platform()));
    });
}

void MapScreenModel::allowLocation() {
    // The prompt closes at once, however the locating ends.
    setAskLocation(false);
    scope().launch([this]() -> QCoro::Task<> {
        // Awaited first, so the position read next is the one known after the locating.
        co_await load(true);
        // Also without a fresh fix: an older known position is still better than the default.
        if (const auto& position = repo().position())
            controller_->moveTo(*position);
    });
}

// Closes only the prompt; the load that attached() started without a fix stands.
void MapScreenModel::laterLocation() { setAskLocation(false); }

void MapScreenModel::toggleHint() {
    setHint(!hint_);
    // The old timer goes in either case: a hint closed and reopened within three seconds gets its
    // full time again.
    hintJob_.cancel();
    if (!hint_)
        return;
    hintJob_ = scope().launch([this]() -> QCoro::Task<> {
        co_await sleep_(kHintMs);
        setHint(false);
    });
}

double MapScreenModel::zoom() const { return kHomeMapZoom; }

components::MapState MapScreenModel::mapState() const {
    components::MapState state;
    // Until the first answer, helpers and requests keep their defaults while the rest is filled
    // in.
    if (nearby_) {
        state.helpers = nearby_->helpers;
        state.requests = nearby_->requests;
    }
    // The home place is appended to the copy, so pois_ holds loaded places only and reloadPlaces()
    // can clear it without touching the home marker.
    state.pois = pois_;
    if (const auto home = homePlace())
        state.pois.append(*home);
    if (repoPointer())
        state.me = repo().position();
    return state;
}

std::optional<model::MapPoi> MapScreenModel::homePlace() const {
    if (!repoPointer())
        return std::nullopt;
    const auto& me = repo().me();
    // Neither an unloaded user nor one without a home place gives a marker.
    if (!me || !me->presence.home)
        return std::nullopt;
    return model::MapPoi{me->presence.home->lat, me->presence.home->lon, QStringLiteral("home"), std::nullopt, true};
}

model::LatLon MapScreenModel::currentCenter() const {
    return repoPointer() ? repo().position().value_or(DEFAULT_CENTER) : DEFAULT_CENTER;
}

bool MapScreenModel::hasActive() const { return repoPointer() && repo().active().has_value(); }

QString MapScreenModel::activeLine() const {
    if (!hasActive())
        return {};
    const auto& active = repo().active();
    // The title goes first; when line() yields nothing, the start of the description stands in.
    return components::shown::line(active->aiCard.title).value_or(leading(active->description, kActiveLineLength));
}

QString MapScreenModel::activeStateLabel() const {
    return hasActive() ? components::stateLabel(*repo().active()) : QString();
}

QColor MapScreenModel::activeStateColor() const {
    // Without an active request the colour is an invalid QColor.
    return hasActive() ? components::stateColor(repo().active()->state) : QColor();
}

QStringList MapScreenModel::layerKinds() const {
    return {QStringLiteral("fuel"), QStringLiteral("tyres"), QStringLiteral("car_repair")};
}

QColor MapScreenModel::layerColor(const QString& kind) {
    for (const auto& [name, color] : components::POI_COLORS) {
        // The length is passed along, so the comparison does not rely on a terminating zero.
        if (kind == QLatin1StringView(name.data(), qsizetype(name.size())))
            return QColor(QLatin1StringView(color.data(), qsizetype(color.size())));
    }
    // A kind missing from the table gets an invalid colour.
    return {};
}

QString MapScreenModel::summary() const {
    // An error hides the counts of an earlier load; with neither, the line is empty.
    if (!error().isEmpty())
        return error();
    if (nearby_)
        return nearbyText(nearby_->waitingCount, nearby_->helpersCount).value_or(QString());
    return {};
}

void MapScreenModel::setHint(bool on) {
    if (hint_ == on)
        return;
    hint_ = on;
    Q_EMIT hintChanged();
}

void MapScreenModel::setAskLocation(bool ask) {
    // Restoring, attaching and the prompt's answers all pass through here, so the signal is sent
    // only on a real change.
    if (askLocation_ == ask)
        return;
    askLocation_ = ask;
    Q_EMIT askLocationChanged();
}

}  // namespace velmora::ui::screens
