/*
 * Turns a flat list of equipment items into the nested lists and maps that QML reads. Setting a
 * new list stores it and emits one signal. The groups are not stored but built from the items at
 * each read, so the two cannot fall out of step.
 */
#include "ui/components/EquipmentGroups.h"

#include "strings/Strings.h"
#include "ui/components/QmlValues.h"

#include <QVariantMap>

#include <algorithm>

namespace velmora::ui::components {

QList<EquipmentGroup> groupEquipment(const QList<geo::EquipmentItem>& items) {
    QList<EquipmentGroup> groups;
    for (const geo::EquipmentItem& item : items) {
        // Searching the groups made so far keeps them in order of first occurrence: items of
        // groups a, b, a give a with two items, then b.
        auto found = std::find_if(groups.begin(), groups.end(),
                                  [&](const EquipmentGroup& group) { return group.group == item.group; });
        if (found == groups.end())
            groups.append({item.group, {item}});
        else
            found->items.append(item);
    }
    return groups;
}

void EquipmentGroups::setItems(const QList<geo::EquipmentItem>& items) {
    if (items == items_)
        return;
    items_ = items;
    Q_EMIT changed();
}

void EquipmentGroups::setItemsValue(const QVariant& value) { setItems(value.value<QList<geo::EquipmentItem>>()); }

QVariantList EquipmentGroups::groups() const {
    QVariantList shown;
    for (const EquipmentGroup& group : groupEquipment(items_)) {
        QVariantList tiles;
        QVariantMap icons;
        for (const geo::EquipmentItem& item : group.items) {
            tiles.append(QVariantMap{{QStringLiteral("id"), item.code}, {QStringLiteral("label"), item.title}});
            // Keyed by code: if two items of a group share one, the later icon stands for both
            // tiles.
            icons.insert(item.code, textOrNull(item.icon));
        }
        shown.append(
            QVariantMap{{QStringLiteral("heading"), Strings::get(QStringLiteral("equipment.group.") + group.group)},
                        {QStringLiteral("tiles"), tiles},
                        {QStringLiteral("icons"), icons}});
    }
    return shown;
}

}  // namespace velmora::ui::components
