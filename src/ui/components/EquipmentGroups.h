#pragma once

#include "geo/EquipmentItem.h"

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

namespace velmora::ui::components {

struct EquipmentGroup {
    QString group;
    QList<geo::EquipmentItem> items;

    bool operator==(const EquipmentGroup&) const = default;
};

// Groups in the order each first occurs; items keep their order inside a group.
QList<EquipmentGroup> groupEquipment(const QList<geo::EquipmentItem>& items);

// The equipment tiles' groups for QML. `items` holds a `QList<geo::EquipmentItem>`; each group comes
// out as {heading, tiles: [{id, label}], icons: {code: icon name or null}}, the heading looked up
// under "equipment.group." + the group (the key itself when the table has none).
class EquipmentGroups : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant items READ itemsValue WRITE setItemsValue NOTIFY changed)
    Q_PROPERTY(QVariantList groups READ groups NOTIFY changed)

public:
    using QObject::QObject;

    void setItems(const QList<geo::EquipmentItem>& items);
    QVariantList groups() const;

Q_SIGNALS:
    void changed();

private:
    QVariant itemsValue() const { return QVariant::fromValue(items_); }
    void setItemsValue(const QVariant& value);

    QList<geo::EquipmentItem> items_;
};

}  // namespace velmora::ui::components
