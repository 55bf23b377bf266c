/*
 * Decodes the compiled-in documents once, at construction, and answers lookups by scanning the
 * decoded lists. Pointers returned by failure() and checklist() point into this object's own lists
 * and live no longer than it does.
 */
#include "standin/ReferenceBase.h"

#include <algorithm>

#include "standin/Resources.h"

namespace velmora::standin {
namespace {

template <class T>
T read(std::string_view text) {
    return model::decode<T>(QByteArrayView(text.data(), qsizetype(text.size())));
}

// The first match wins; null means no item has the code, which hasEquipment() and hasReadiness()
// turn into false.
template <class Item>
const Item* byCode(const QList<Item>& items, QStringView code) {
    auto found = std::find_if(items.begin(), items.end(), [code](const Item& item) { return item.code == code; });
    return found == items.end() ? nullptr : &*found;
}

}  // namespace

QString AssistantScript::text(QStringView key) const {
    const QString* found = texts.find(key);
    return found ? *found : QString();
}

// document_ is encoded from knowledge_, so knowledge_ must stay declared before it in the class.
ReferenceBase::ReferenceBase()
    : knowledge_(read<geo::Knowledge>(resources::knowledge())),
      document_(model::toJson(knowledge_)),
      script_(read<AssistantScript>(resources::assistant())) {}

const geo::FailureType* ReferenceBase::failure(QStringView code) const { return byCode(knowledge_.failures, code); }

const geo::Checklist* ReferenceBase::checklist(QStringView code) const { return byCode(knowledge_.checklists, code); }

bool ReferenceBase::hasEquipment(QStringView code) const { return byCode(knowledge_.equipment, code); }

bool ReferenceBase::hasReadiness(QStringView code) const { return byCode(knowledge_.readiness, code); }

// No failure code counts as "other", but a code without a city hint gives nullopt and does not
// fall back to "other".
std::optional<geo::RewardHint> ReferenceBase::reward(const std::optional<QString>& failureCode) const {
    const QString wanted = failureCode.value_or(QStringLiteral("other"));
    for (const geo::RewardHint& hint : knowledge_.rewards) {
        if (hint.failureCode == wanted && hint.terrain == model::Terrain::CITY)
            return hint;
    }
    return std::nullopt;
}

}  // namespace velmora::standin
