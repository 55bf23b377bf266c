/*
 * Tracks the point the map rests on and hands it over on confirmation. The start is worked out
 * from the initial point, the known position or the default centre and frozen in attached(), so an
 * initial point set later no longer moves it. The map reports its rests through cameraIdle(),
 * while a GPS fix travels the other way, through mapState().
 */
#include "ui/screens/map/MapPickerScreenModel.h"

#include "data/Repo.h"
#include "strings/Strings.h"
#include "ui/screens/map/MapDefaults.h"

#include <QVariantMap>

namespace velmora::ui::screens {

MapPickerScreenModel::MapPickerScreenModel(QObject* parent) : ScreenModel(parent) {
    // The start and the own marker both depend on the repository, so both are read again when it
    // is set.
    connect(this, &ScreenModel::repoChanged, this, &MapPickerScreenModel::startChanged);
    connect(this, &ScreenModel::repoChanged, this, &MapPickerScreenModel::mapStateChanged);
}

MapPickerScreenModel::~MapPickerScreenModel() = default;

void MapPickerScreenModel::setPurpose(const QString& purpose) {
    if (purpose_ == purpose)
        return;
    purpose_ = purpose;
    Q_EMIT purposeChanged();
}

void MapPickerScreenModel::setInitial(const QVariant& point) {
    // A value without both keys, null included, clears the initial point.
    const QVariantMap map = point.toMap();
    if (map.contains(QStringLiteral("lat")) && map.contains(QStringLiteral("lon")))
        setInitialPoint(
            model::LatLon{map.value(QStringLiteral("lat")).toDouble(), map.value(QStringLiteral("lon")).toDouble()});
    else
        setInitialPoint(std::nullopt);
}

QVariant MapPickerScreenModel::initial() const {
    if (!initial_)
        return {};
    return QVariantMap{{QStringLiteral("lat"), initial_->lat}, {QStringLiteral("lon"), initial_->lon}};
}

void MapPickerScreenModel::setInitialPoint(std::optional<model::LatLon> point) {
    initial_ = point;
    Q_EMIT startChanged();
}

void MapPickerScreenModel::attached() {
    // While start_ is empty, start() works the point out; once stored, it returns the stored one.
    start_ = start();
    connect(&repo(), &data::Repo::positionChanged, this, &MapPickerScreenModel::mapStateChanged);
}

model::LatLon MapPickerScreenModel::start() const {
    if (start_)
        return *start_;
    if (initial_)
        return *initial_;
    return repoPointer() ? repo().position().value_or(DEFAULT_CENTER) : DEFAULT_CENTER;
}

double MapPickerScreenModel::zoom() const { return kPickerZoom; }

components::MapState MapPickerScreenModel::mapState() const {
    components::MapState state;
    if (repoPointer())
        state.me = repo().position();
    state.focus = focus_;
    state.focusKey = focusKey_;
    return state;
}

void MapPickerScreenModel::cameraIdle(double lat, double lon) {
    const model::LatLon point{lat, lon};
    // center() falls back to the start, so a first rest exactly there leaves center_ unset and
    // signals nothing.
    if (point == center())
        return;
    center_ = point;
    Q_EMIT centerChanged();
}

// A fix only moves the camera; the choice follows when the map has come to rest there.
void MapPickerScreenModel::useGps() {
    scope().launch([this]() -> QCoro::Task<> {
        const auto fix = co_await repo().locate();
        if (!fix) {
            gpsError_ = Strings::get(QStringLiteral("pick.gpsFailed"));
            Q_EMIT gpsErrorChanged();
            co_return;
        }
        focus_ = fix;
        // A second fix at the same point leaves focus_ equal; the raised key still tells the two
        // requests apart.
        ++focusKey_;
        Q_EMIT mapStateChanged();
    });
}

void MapPickerScreenModel::confirm() {
    // Stored before going back, so the point is in the repository when the picker closes. If the
    // map never reported a rest, this is the start point.
    repo().setPicked(purpose_, center());
    nav().back();
}

}  // namespace velmora::ui::screens
