#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace velmora::ui::screens {

// The emoji shown before a professional's name, by the kind of help they offer, in the order the
// kinds are offered in.
const QList<QPair<QString, QString>>& kindIcons();
// A kind this client does not know yet is shown as a general trade rather than as nothing.
QString kindIcon(const QString& kind);

}  // namespace velmora::ui::screens
