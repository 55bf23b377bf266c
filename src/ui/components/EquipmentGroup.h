#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>

#include "geo/EquipmentItem.h"
#include "ui/components/Tile.h"

namespace velmora::ui::components {

// One group of the equipment tiles: its heading and its items' tiles.
struct EquipmentGroup {
    Q_GADGET
    QML_VALUE_TYPE(equipmentGroup)
    Q_PROPERTY(QString heading MEMBER heading)
    Q_PROPERTY(QList<velmora::ui::components::Tile> tiles MEMBER tiles)

public:
    QString heading;
    QList<Tile> tiles;

    bool operator==(const EquipmentGroup&) const = default;
};

// Groups in the order each first occurs, items keeping their order inside a group; a heading is
// looked up under "equipment.group." + the group (the key itself when the table has none).
QList<EquipmentGroup> equipmentGroups(const QList<geo::EquipmentItem>& items);

}  // namespace velmora::ui::components
