#pragma once

#include <QGeoPositionInfoSource>
#include <QList>
#include <QPointer>

#include "async/Sleep.h"

namespace velmora::test {

// The device's position as the test sets it, like an emulator's mock location: every source the
// client makes answers a one-off request with the current point, and a streaming one hears each move.
// The device's time runs ten times as fast as the wall's, and a move may take it further, as a
// recorded drive played back fast does: the streaming interval is measured on that clock, so a stream
// of every two minutes sends every twelve seconds.
class ScriptedPosition : public QObject {
    Q_OBJECT

public:
    // Moves the device `afterSec` seconds of its clock later than now.
    void moveTo(double lat, double lon, qint64 afterSec = 0);
    QGeoPositionInfoSource* makeSource(QObject* parent);
    qint64 monotonicMs() const;
    // A pause of the device's clock.
    static async::Sleep sleep();

private:
    QGeoPositionInfo current_;
    qint64 travelledMs_ = 0;
    QList<QPointer<QGeoPositionInfoSource>> sources_;
};

}  // namespace velmora::test
