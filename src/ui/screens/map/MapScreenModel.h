#pragma once

#include "async/LatestWins.h"
#include "async/Sleep.h"
#include "async/TaskScope.h"
#include "model/MapRecords.h"
#include "ui/components/MapController.h"
#include "ui/components/MapState.h"
#include "ui/screens/ScreenModel.h"

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace velmora::ui::screens {

// The home map: helpers and waiting requests around the user, optional layers of places, the
// home point, the user's own active request, a one-line summary, and the location prompt while
// the app has no access to the machine's location service.
// The first load starts once the repository is given; a saved state given with it comes first.
class MapScreenModel : public velmora::ui::screens::ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    // Where the map opens: the known position, else the default centre.
    Q_PROPERTY(double centerLat READ centerLat NOTIFY repoChanged)
    Q_PROPERTY(double centerLon READ centerLon NOTIFY repoChanged)
    Q_PROPERTY(QVariantMap savedState READ saveState WRITE restoreState)
    Q_PROPERTY(double zoom READ zoom CONSTANT)
    Q_PROPERTY(velmora::ui::components::MapState mapState READ mapState NOTIFY mapStateChanged)
    Q_PROPERTY(velmora::ui::components::MapController* controller READ controller CONSTANT)
    Q_PROPERTY(bool hasActive READ hasActive NOTIFY activeChanged)
    Q_PROPERTY(QString activeLine READ activeLine NOTIFY activeChanged)
    Q_PROPERTY(QString activeStateLabel READ activeStateLabel NOTIFY activeChanged)
    Q_PROPERTY(QColor activeStateColor READ activeStateColor NOTIFY activeChanged)
    Q_PROPERTY(QStringList layerKinds READ layerKinds CONSTANT)
    // Spelled as QML's list<string>: the QML checks take QStringList for another type.
    Q_PROPERTY(QList<QString> layers READ layers NOTIFY layersChanged)
    Q_PROPERTY(QString summary READ summary NOTIFY summaryChanged)
    Q_PROPERTY(bool hint READ hint NOTIFY hintChanged)
    Q_PROPERTY(bool askLocation READ askLocation NOTIFY askLocationChanged)

public:
    explicit MapScreenModel(QObject* parent = nullptr);
    ~MapScreenModel() override;

    // Before the repository is given: the pauses of the places debounce and the hint.
    void setSleep(async::Sleep sleep) { sleep_ = std::move(sleep); }
    Q_INVOKABLE QVariantMap saveState() const;
    // From the back stack: the prompt stays as the user left it, the device is not asked again.
    void restoreState(const QVariantMap& state);

    Q_INVOKABLE void toggleLayer(const QString& kind);
    Q_INVOKABLE void cameraIdle(double lat, double lon);
    Q_INVOKABLE void requestClicked(qint64 id);
    Q_INVOKABLE void openActive();
    Q_INVOKABLE void openChat();
    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    Q_INVOKABLE void locate();
    Q_INVOKABLE void allowLocation();
    Q_INVOKABLE void laterLocation();
    Q_INVOKABLE void toggleHint();

    double centerLat() const { return currentCenter().lat; }
    double centerLon() const { return currentCenter().lon; }
    double zoom() const;
    components::MapState mapState() const;
    components::MapController* controller() const { return controller_; }
    bool hasActive() const;
    QString activeLine() const;
    QString activeStateLabel() const;
    QColor activeStateColor() const;
    QStringList layerKinds() const;
    Q_INVOKABLE static QColor layerColor(const QString& kind);
    QStringList layers() const { return layers_; }
    // The error when there is one, else the nearby counts; empty for neither.
    QString summary() const;
    bool hint() const { return hint_; }
    bool askLocation() const { return askLocation_.value_or(false); }
    const std::optional<model::MapNearby>& nearby() const { return nearby_; }

Q_SIGNALS:
    void mapStateChanged();
    void activeChanged();
    void layersChanged();
    void summaryChanged();
    void hintChanged();
    void askLocationChanged();

protected:
    // The first show: the nearby load, located first only when the prompt is not showing.
    void attached() override;

private:
    QCoro::Task<> load(bool locate);
    void reloadPlaces();
    QCoro::Task<> loadPlaces(QStringList kinds, model::LatLon centre);
    std::optional<model::MapPoi> homePlace() const;
    model::LatLon currentCenter() const;
    void setHint(bool on);
    void setAskLocation(bool ask);

    async::Sleep sleep_ = async::realSleep();
    components::MapController* controller_;
    std::optional<model::MapNearby> nearby_;
    QStringList layers_;
    std::optional<model::LatLon> camera_;
    QList<model::MapPoi> pois_;
    std::optional<bool> askLocation_;
    bool hint_ = false;
    async::LatestWins loads_;
    async::Job placesJob_;
    async::Job hintJob_;
};

}  // namespace velmora::ui::screens
