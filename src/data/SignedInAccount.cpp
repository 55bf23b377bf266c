#include "data/SignedInAccount.h"

namespace velmora::data {

void SignedInAccount::keep(const QObject* owner, std::function<void()> forget) {
    connect(this, &SignedInAccount::ended, owner, std::move(forget));
}

void SignedInAccount::end() {
    unsentForms_.clear();
    Q_EMIT ended();
}

}  // namespace velmora::data
