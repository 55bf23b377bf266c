#pragma once

#include <QGeoPositionInfoSource>
#include <QList>
#include <QPointer>

namespace velmora::test {

// The device's position as the test sets it, like an emulator's mock location: every source the
// client makes answers a one-off request with the current point, and a streaming one hears each move.
class ScriptedPosition : public QObject {
    Q_OBJECT

public:
    void moveTo(double lat, double lon);
    QGeoPositionInfoSource* makeSource(QObject* parent);

private:
    QGeoPositionInfo current_;
    QList<QPointer<QGeoPositionInfoSource>> sources_;
};

}  // namespace velmora::test
