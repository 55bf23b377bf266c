#pragma once

#include <QGeoPositionInfoSource>
#include <QList>
#include <QPointer>

namespace velmora::test {

// The device's position as the test sets it, like an emulator's mock location: every source the
// client makes answers a one-off request with the current point, and a streaming one hears each move.
// A move may take the device's time with it, as a recorded drive played back fast does: the streaming
// interval is measured on that clock.
class ScriptedPosition : public QObject {
    Q_OBJECT

public:
    // Moves the device `afterSec` seconds of its clock later than now.
    void moveTo(double lat, double lon, qint64 afterSec = 0);
    QGeoPositionInfoSource* makeSource(QObject* parent);
    qint64 monotonicMs() const;

private:
    QGeoPositionInfo current_;
    qint64 travelledMs_ = 0;
    QList<QPointer<QGeoPositionInfoSource>> sources_;
};

}  // namespace velmora::test
