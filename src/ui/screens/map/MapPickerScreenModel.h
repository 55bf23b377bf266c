#pragma once

#include "async/TaskScope.h"
#include "model/LatLon.h"
#include "ui/components/MapState.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include <optional>

namespace velmora::data {
class Repo;
}

namespace velmora::ui::screens {

// The point picker: the map moves under a fixed pin; the point under the pin once the map has
// come to rest is the choice. Confirming hands it to the repository under the asking screen's
// purpose word and closes the picker (`done`); the asking screen takes it from there.
class MapPickerScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("given its repository by the screen host")
    Q_PROPERTY(QString purpose READ purpose CONSTANT)
    Q_PROPERTY(double startLat READ startLat CONSTANT)
    Q_PROPERTY(double startLon READ startLon CONSTANT)
    Q_PROPERTY(double zoom READ zoom CONSTANT)
    Q_PROPERTY(double centerLat READ centerLat NOTIFY centerChanged)
    Q_PROPERTY(double centerLon READ centerLon NOTIFY centerChanged)
    // The device's own marker, which follows the position, and the GPS fix the camera goes to.
    Q_PROPERTY(velmora::ui::components::MapState mapState READ mapState NOTIFY mapStateChanged)
    Q_PROPERTY(QString gpsError READ gpsError NOTIFY gpsErrorChanged)

public:
    MapPickerScreenModel(data::Repo& repo, QString purpose, std::optional<model::LatLon> initial,
                         QObject* parent = nullptr);
    ~MapPickerScreenModel() override;

    Q_INVOKABLE void cameraIdle(double lat, double lon);
    Q_INVOKABLE void useGps();
    Q_INVOKABLE void confirm();

    QString purpose() const { return purpose_; }
    double startLat() const { return start_.lat; }
    double startLon() const { return start_.lon; }
    double zoom() const;
    model::LatLon center() const { return center_; }
    double centerLat() const { return center_.lat; }
    double centerLon() const { return center_.lon; }
    const std::optional<model::LatLon>& focus() const { return focus_; }
    qint32 focusKey() const { return focusKey_; }
    components::MapState mapState() const;
    QString gpsError() const { return gpsError_; }

Q_SIGNALS:
    void done();
    void centerChanged();
    void mapStateChanged();
    void gpsErrorChanged();

private:
    data::Repo& repo_;
    QString purpose_;
    model::LatLon start_;
    model::LatLon center_;
    std::optional<model::LatLon> focus_;
    qint32 focusKey_ = 0;
    QString gpsError_;
    async::TaskScope scope_;  // last: its tasks unwind while the state above is alive
};

}  // namespace velmora::ui::screens
