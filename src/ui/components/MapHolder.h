#pragma once

#include "ui/components/MapState.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>

namespace velmora::ui::components {

class MapController;
class MapSurface;

// The C++ side of MapView: one screen's map. It takes the window's map surface while its item is
// in the window, keeps the screen's view and newest state, and hands them to the surface.
class MapHolder : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // Where the map opens; read when the screen takes the surface.
    Q_PROPERTY(double centerLat MEMBER centerLat_)
    Q_PROPERTY(double centerLon MEMBER centerLon_)
    Q_PROPERTY(double zoom MEMBER zoom_)
    // Room the screen's own controls cover at the bottom; read once, like the centre.
    Q_PROPERTY(int bottomInset MEMBER bottomInset_)
    // The view moves to keep the request's point, the helpers and the own position in view, never
    // closer than the first zoom: a helper on the way is what such a screen is for. Read once.
    Q_PROPERTY(bool keepMarkersInView MEMBER keepMarkersInView_)
    // The app's colour scheme, which the page follows (also when it changes while the map shows).
    Q_PROPERTY(bool dark READ dark WRITE setDark NOTIFY darkChanged)
    Q_PROPERTY(velmora::ui::components::MapState mapState READ mapState WRITE setMapState NOTIFY mapStateChanged)
    Q_PROPERTY(
        velmora::ui::components::MapController* controller READ controller WRITE setController NOTIFY controllerChanged)
    // The item the map fills; the surface is taken while it is in a window. An object for the
    // module's type description, which knows no Qt Quick types; anything but an item is no place.
    Q_PROPERTY(QObject* place READ placeObject WRITE setPlace NOTIFY placeChanged)
    // This screen holds a page that takes calls.
    Q_PROPERTY(bool ready READ ready NOTIFY readyChanged)
    // The page drew this screen's view and state.
    Q_PROPERTY(bool drawn READ drawn NOTIFY drawnChanged)

public:
    explicit MapHolder(QObject* parent = nullptr);
    ~MapHolder() override;

    void classBegin() override;
    void componentComplete() override;

    double centerLat() const { return centerLat_; }
    double centerLon() const { return centerLon_; }
    double zoom() const { return zoom_; }
    int bottomInset() const { return bottomInset_; }
    bool keepMarkersInView() const { return keepMarkersInView_; }
    bool dark() const { return dark_; }
    void setDark(bool dark);
    MapState mapState() const;
    void setMapState(const MapState& state);
    MapController* controller() const;
    void setController(MapController* controller);
    QQuickItem* place() const;
    QObject* placeObject() const;
    void setPlace(QObject* place);
    bool ready() const;
    bool drawn() const;

    // Shows this screen's map on the surface, which stays this holder's until it is given back or
    // another holder takes it.
    void showOn(MapSurface* surface);
    // Gives the surface back, cleared.
    void leave();

    // Runs script text in the page while this screen holds it and it is ready; dropped otherwise.
    void eval(const QString& script);

Q_SIGNALS:
    void darkChanged();
    void mapStateChanged();
    void controllerChanged();
    void placeChanged();
    void readyChanged();
    void drawnChanged();
    // The request's id as decimal text, so that QML, whose numbers are doubles, keeps it exact.
    void requestClicked(const QString& id);
    void cameraIdle(double lat, double lon);

private:
    void followWindow();

    double centerLat_ = 0;
    double centerLon_ = 0;
    double zoom_ = 0;
    int bottomInset_ = 0;
    bool keepMarkersInView_ = false;
    bool dark_ = false;
    MapState mapState_;
    QPointer<MapController> controller_;
    QPointer<QQuickItem> place_;
    QMetaObject::Connection placeWindow_;
    QPointer<MapSurface> surface_;
    bool complete_ = false;
};

}  // namespace velmora::ui::components
