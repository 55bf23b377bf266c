#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "model/ChatRecords.h"
#include "model/LatLon.h"

namespace velmora::geo {
struct Knowledge;
}

namespace velmora::ui::screens {

// The driver's own lines of the assistant chat, in order, one per line; "" when there are none.
QString chatDescription(const QList<model::ChatMessage>& chat);

// The description must say something (three characters after trimming) and the place must be known.
bool canAnalyze(QStringView text, bool hasPoint, bool busy);

// "<label>: title, title" for equipment codes, bounded as a paragraph; "" for none.
QString equipmentLine(const QString& label, const QStringList& codes, const geo::Knowledge& knowledge);

}  // namespace velmora::ui::screens
