/*
 * Empties the account's state when its session ends, then signals ended to run the registered
 * forget callbacks.
 */
#include "data/SignedInAccount.h"

namespace velmora::data {

void SignedInAccount::keep(const QObject* owner, std::function<void()> forget) {
    connect(this, &SignedInAccount::ended, owner, std::move(forget));
}

const PendingCodes& SignedInAccount::pendingEquipment(qint64 vehicle) const {
    // A shared empty list lets this lookup return a reference without adding an entry.
    static const PendingCodes none;
    const auto found = equipment_.find(vehicle);
    return found == equipment_.end() ? none : found->second;
}

void SignedInAccount::end() {
    tasks_.cancel();
    unsentForms_.clear();
    readiness_.drop();
    for (auto& [vehicle, pending] : equipment_)
        pending.drop();
    Q_EMIT ended();
}

}  // namespace velmora::data
