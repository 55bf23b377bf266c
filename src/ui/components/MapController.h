#pragma once

#include "model/LatLon.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include <functional>

namespace velmora::ui::components {

// Camera moves of one map, for the screen that owns it. The map fills in the two functions when it
// shows; before that, and after it is gone, calls do nothing.
class MapController : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    using ZoomBy = std::function<void(double step)>;
    using MoveTo = std::function<void(const model::LatLon& point)>;

    explicit MapController(QObject* parent = nullptr);

    Q_INVOKABLE void zoomBy(double step) const;
    Q_INVOKABLE void moveTo(double lat, double lon) const;
    void moveTo(const model::LatLon& point) const;

    void setFunctions(ZoomBy zoomBy, MoveTo moveTo);

private:
    ZoomBy zoomBy_;
    MoveTo moveTo_;
};

}  // namespace velmora::ui::components
