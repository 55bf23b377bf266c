#pragma once

#include <QList>

#include "model/ChatRecords.h"

namespace velmora::ui::screens {

// The assistant's actions are offered only under its latest line: older offers are out of date.
bool offersActions(const model::ChatMessage& entry, const QList<model::ChatMessage>& conversation);

}  // namespace velmora::ui::screens
