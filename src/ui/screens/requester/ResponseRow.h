#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "ui/components/KeyedListModel.h"

namespace velmora::ui::screens {

// One helper waiting to be chosen, as its card shows them.
struct ResponseRow {
    Q_GADGET
    QML_VALUE_TYPE(responseRow)
    // Decimal: a QML number rounds a 64-bit id past 2^53.
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString avatarUrl MEMBER avatarUrl)
    Q_PROPERTY(bool isPro MEMBER isPro)
    Q_PROPERTY(QString ratingLine MEMBER ratingLine)
    Q_PROPERTY(QString vehicleLine MEMBER vehicleLine)
    Q_PROPERTY(QString vehicleColor MEMBER vehicleColor)
    Q_PROPERTY(QString distanceEta MEMBER distanceEta)
    Q_PROPERTY(QString comment MEMBER comment)
    Q_PROPERTY(bool choosing MEMBER choosing)

public:
    qint64 responseId = 0;  // keys its card in the list
    QString id;
    QString name;
    QString avatarUrl;  // empty: the initial stands in
    bool isPro = false;
    QString ratingLine;
    QString vehicleLine;   // empty: no vehicle
    QString vehicleColor;  // the line's colour dot
    QString distanceEta;
    QString comment;        // quoted; empty: no comment, and no line for it
    bool choosing = false;  // its choice is on its way

    bool operator==(const ResponseRow&) const = default;
};

using ResponseRows = components::KeyedRows<ResponseRow, &ResponseRow::responseId>;

}  // namespace velmora::ui::screens
