#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>

#include "geo/ReadinessItem.h"

namespace velmora::ui::components {

// One toggle tile as it shows: the code its tap reports, its label and the Tabler icon drawn above
// the label (empty for none).
struct Tile {
    Q_GADGET
    QML_VALUE_TYPE(tile)
    Q_PROPERTY(QString code MEMBER code)
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString icon MEMBER icon)

public:
    QString code;
    QString label;
    QString icon;

    bool operator==(const Tile&) const = default;
};

// The kinds of help a user may be ready to give, in the base's order; they show without icons.
QList<Tile> readinessTiles(const QList<geo::ReadinessItem>& items);

}  // namespace velmora::ui::components
