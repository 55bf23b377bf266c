#include "ui/screens/map/MapPickerScreenModel.h"

#include "data/Repo.h"
#include "strings/Strings.h"
#include "ui/screens/map/MapDefaults.h"

namespace velmora::ui::screens {

MapPickerScreenModel::MapPickerScreenModel(data::Repo& repo, QString purpose, std::optional<model::LatLon> initial,
                                           QObject* parent)
    : QObject(parent),
      repo_(repo),
      purpose_(std::move(purpose)),
      start_(initial.value_or(repo.position().value_or(DEFAULT_CENTER))),
      center_(start_) {
    connect(&repo_, &data::Repo::positionChanged, this, &MapPickerScreenModel::mapStateChanged);
}

MapPickerScreenModel::~MapPickerScreenModel() = default;

double MapPickerScreenModel::zoom() const { return kPickerZoom; }

components::MapState MapPickerScreenModel::mapState() const {
    components::MapState state;
    state.me = repo_.position();
    state.focus = focus_;
    state.focusKey = focusKey_;
    return state;
}

void MapPickerScreenModel::cameraIdle(double lat, double lon) {
    const model::LatLon point{lat, lon};
    if (point == center_)
        return;
    center_ = point;
    Q_EMIT centerChanged();
}

// A fix only moves the camera; the choice follows when the map has come to rest there.
void MapPickerScreenModel::useGps() {
    scope_.launch([this]() -> QCoro::Task<> {
        const auto fix = co_await repo_.locate();
        if (!fix) {
            gpsError_ = Strings::get(QStringLiteral("pick.gpsFailed"));
            Q_EMIT gpsErrorChanged();
            co_return;
        }
        focus_ = fix;
        ++focusKey_;
        Q_EMIT mapStateChanged();
    });
}

void MapPickerScreenModel::confirm() {
    repo_.setPicked(purpose_, center_);
    Q_EMIT done();
}

}  // namespace velmora::ui::screens
