/*
 * Finds the latest line by equality, not position; the emptiness check must come before last().
 */
#include "ui/screens/requester/ChatRules.h"

namespace velmora::ui::screens {

bool offersActions(const model::ChatMessage& entry, const QList<model::ChatMessage>& conversation) {
    return entry.role != u"user" && !entry.actions.isEmpty() && !conversation.isEmpty() && entry == conversation.last();
}

}  // namespace velmora::ui::screens
