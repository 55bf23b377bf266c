#include "ui/components/EquipmentGroup.h"

#include "strings/Strings.h"
#include "ui/components/ShownText.h"

#include <QStringList>

namespace velmora::ui::components {

QList<EquipmentGroup> equipmentGroups(const QList<geo::EquipmentItem>& items) {
    QStringList keys;
    QList<EquipmentGroup> groups;
    for (const geo::EquipmentItem& item : items) {
        qsizetype at = keys.indexOf(item.group);
        if (at < 0) {
            at = keys.size();
            keys.append(item.group);
            groups.append({shown::line(Strings::get(QStringLiteral("equipment.group.") + item.group)), {}});
        }
        groups[at].tiles.append({item.code, item.title, item.icon.value_or(QString())});
    }
    return groups;
}

}  // namespace velmora::ui::components
