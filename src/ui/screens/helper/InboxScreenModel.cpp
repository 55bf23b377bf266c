/*
 * Feeds the inbox list from the repository: a changed inbox or knowledge base leads to rebuild(),
 * which turns the whole inbox into rows again and hands them to the keyed list. The list's count
 * and the repository's failure flag together decide what an empty screen says.
 */
#include "ui/screens/helper/InboxScreenModel.h"

#include "data/Repo.h"
#include "strings/Strings.h"
#include "ui/components/ShownRows.h"
#include "ui/screens/helper/InboxRow.h"

namespace velmora::ui::screens {

InboxScreenModel::InboxScreenModel(QObject* parent) : ScreenModel(parent) {
    connect(&items_, &components::KeyedListModel::countChanged, this, &InboxScreenModel::emptyChanged);
}

InboxScreenModel::~InboxScreenModel() = default;

// What the repository holds shows at once; the refresh replaces it when it answers.
void InboxScreenModel::attached() {
    connect(&repo(), &data::Repo::inboxChanged, this, &InboxScreenModel::rebuild);
    connect(&repo(), &data::Repo::knowledgeChanged, this, &InboxScreenModel::rebuild);
    // The text for an empty list depends on the failure flag, which can change while the count
    // stays at zero.
    connect(&repo(), &data::Repo::inboxFailedChanged, this, &InboxScreenModel::emptyChanged);
    rebuild();
    // The coroutine needs only the repository, so it captures that pointer and not the model.
    data::Repo* repo = &this->repo();
    scope().launch([repo]() -> QCoro::Task<> { co_await repo->refreshInbox(); });
}

QString InboxScreenModel::emptyText() const {
    // The text can be read before a repository is set; it is then the plain empty one.
    const bool failed = repoPointer() && repo().inboxFailed();
    return Strings::get(failed ? QStringLiteral("helper.inboxFailed") : QStringLiteral("helper.inboxEmpty"));
}

void InboxScreenModel::open(qint64 requestId) { nav().openHelperView(requestId); }

void InboxScreenModel::rebuild() {
    // May still be empty: the chips then show codes until knowledgeChanged rebuilds the rows.
    const std::optional<geo::Knowledge>& knowledge = repo().knowledge();
    items_.setRows(
        components::shownRows(repo().inbox(), components::ReadFrom::Top,
                              [&knowledge](const model::InboxItem& item, components::shown::ScreenGlyphs& glyphs) {
                                  return inboxRow(item.request, knowledge, glyphs);
                              }));
}

}  // namespace velmora::ui::screens
