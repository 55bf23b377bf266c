#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace velmora::ui::screens {

// One of the driver's vehicles on offer for a new request, as its chip shows.
struct VehicleChoice {
    Q_GADGET
    QML_VALUE_TYPE(vehicleChoice)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString color MEMBER color)
    Q_PROPERTY(bool selected MEMBER selected)

public:
    QString id;  // decimal text: QML would round a 64-bit number past 2^53
    QString label;
    QString color;
    bool selected = false;

    bool operator==(const VehicleChoice&) const = default;
};

}  // namespace velmora::ui::screens
