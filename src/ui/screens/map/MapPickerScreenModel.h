#pragma once

#include "model/LatLon.h"
#include "ui/components/MapState.h"
#include "ui/screens/ScreenModel.h"

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariant>

#include <optional>

namespace velmora::ui::screens {

// The point picker: the map moves under a fixed pin; the point under the pin once the map has
// come to rest is the choice. Confirming hands it to the repository under the asking screen's
// purpose word and closes the picker; the asking screen takes it from there.
class MapPickerScreenModel : public velmora::ui::screens::ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    // The route's arguments: the purpose word, and the start point as {lat, lon} or null.
    Q_PROPERTY(QString purpose READ purpose WRITE setPurpose NOTIFY purposeChanged)
    Q_PROPERTY(QVariant initial READ initial WRITE setInitial)
    Q_PROPERTY(double startLat READ startLat NOTIFY startChanged)
    Q_PROPERTY(double startLon READ startLon NOTIFY startChanged)
    Q_PROPERTY(double zoom READ zoom CONSTANT)
    Q_PROPERTY(double centerLat READ centerLat NOTIFY centerChanged)
    Q_PROPERTY(double centerLon READ centerLon NOTIFY centerChanged)
    // The device's own marker, which follows the position, and the GPS fix the camera goes to.
    Q_PROPERTY(velmora::ui::components::MapState mapState READ mapState NOTIFY mapStateChanged)
    Q_PROPERTY(QString gpsError READ gpsError NOTIFY gpsErrorChanged)

public:
    explicit MapPickerScreenModel(QObject* parent = nullptr);
    ~MapPickerScreenModel() override;

    void setPurpose(const QString& purpose);
    void setInitial(const QVariant& point);
    void setInitialPoint(std::optional<model::LatLon> point);

    Q_INVOKABLE void cameraIdle(double lat, double lon);
    Q_INVOKABLE void useGps();
    Q_INVOKABLE void confirm();

    QString purpose() const { return purpose_; }
    QVariant initial() const;
    // The given point, else the known position, else the default centre.
    model::LatLon start() const;
    double startLat() const { return start().lat; }
    double startLon() const { return start().lon; }
    double zoom() const;
    model::LatLon center() const { return center_.value_or(start()); }
    double centerLat() const { return center().lat; }
    double centerLon() const { return center().lon; }
    const std::optional<model::LatLon>& focus() const { return focus_; }
    qint32 focusKey() const { return focusKey_; }
    components::MapState mapState() const;
    QString gpsError() const { return gpsError_; }

Q_SIGNALS:
    void purposeChanged();
    void startChanged();
    void centerChanged();
    void mapStateChanged();
    void gpsErrorChanged();

protected:
    void attached() override;

private:
    QString purpose_ = QStringLiteral("here");
    std::optional<model::LatLon> initial_;
    // Fixed once the picker shows: a later position moves the own marker, not the start.
    std::optional<model::LatLon> start_;
    std::optional<model::LatLon> center_;
    std::optional<model::LatLon> focus_;
    qint32 focusKey_ = 0;
    QString gpsError_;
};

}  // namespace velmora::ui::screens
