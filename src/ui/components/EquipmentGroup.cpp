#include "ui/components/EquipmentGroup.h"

#include "strings/Strings.h"
#include "ui/components/ShownText.h"

#include <QHash>

namespace velmora::ui::components {

// A base of many groups is grouped in one pass: each group's place is found by its name's hash.
QList<EquipmentGroup> equipmentGroups(const QList<geo::EquipmentItem>& items) {
    QHash<QString, qsizetype> places;
    QList<EquipmentGroup> groups;
    for (const geo::EquipmentItem& item : items) {
        auto place = places.constFind(item.group);
        if (place == places.cend()) {
            place = places.insert(item.group, groups.size());
            groups.append({shown::line(Strings::get(QStringLiteral("equipment.group.") + item.group)), {}});
        }
        groups[*place].tiles.append({item.code, item.title, item.icon.value_or(QString())});
    }
    return groups;
}

}  // namespace velmora::ui::components
