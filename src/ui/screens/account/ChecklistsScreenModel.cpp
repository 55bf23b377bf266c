/*
 * Turns the repository's checklists into card rows, building the whole list anew on attachment, on
 * each knowledge change and on each toggle. The set of open codes decides which rows carry steps.
 */
#include "ui/screens/account/ChecklistsScreenModel.h"

#include "data/Repo.h"
#include "ui/components/StepsFold.h"

namespace velmora::ui::screens {

ChecklistsScreenModel::ChecklistsScreenModel(QObject* parent) : ScreenModel(parent) {}

ChecklistsScreenModel::~ChecklistsScreenModel() = default;

void ChecklistsScreenModel::attached() {
    connect(&repo(), &data::Repo::knowledgeChanged, this, &ChecklistsScreenModel::rebuild);
    rebuild();
}

void ChecklistsScreenModel::toggle(const QString& code) {
    if (!open_.remove(code))
        open_.insert(code);
    rebuild();
}

void ChecklistsScreenModel::rebuild() {
    // Without a base there are no rows, and the intersection below then forgets every open card.
    const QList<geo::Checklist> lists = repo().knowledge() ? repo().knowledge()->checklists : QList<geo::Checklist>{};
    QSet<QString> shown;
    QList<ChecklistCard> rows;
    for (const geo::Checklist& list : lists) {
        shown.insert(list.code);
        const bool open = open_.contains(list.code);
        rows.append({keyOf(list.code), list.code, list.title, open,
                     open ? components::numberedSteps(list.steps) : QStringList{}});
    }
    // A card that left the list starts folded when it comes back.
    open_.intersect(shown);
    cards_.setRows(std::move(rows));
}

qint64 ChecklistsScreenModel::keyOf(const QString& code) {
    const auto found = keys_.constFind(code);
    if (found != keys_.cend())
        return *found;
    // Entries are never removed, so the size is a number not yet taken: 0 for the first code, 1
    // for the second.
    const qint64 key = keys_.size();
    keys_.insert(code, key);
    return key;
}

}  // namespace velmora::ui::screens
