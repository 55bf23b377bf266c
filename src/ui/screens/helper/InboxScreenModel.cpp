#include "ui/screens/helper/InboxScreenModel.h"

#include "data/Repo.h"
#include "ui/screens/helper/InboxRow.h"

namespace velmora::ui::screens {

InboxScreenModel::InboxScreenModel(data::Repo& repo, QObject* parent)
    : QObject(parent), repo_(repo), items_(inboxRoles()) {
    connect(&repo_, &data::Repo::inboxChanged, this, &InboxScreenModel::rebuild);
    connect(&repo_, &data::Repo::knowledgeChanged, this, &InboxScreenModel::rebuild);
    connect(&items_, &components::KeyedListModel::countChanged, this, &InboxScreenModel::emptyChanged);
    rebuild();
}

InboxScreenModel::~InboxScreenModel() = default;

void InboxScreenModel::start() {
    data::Repo* repo = &repo_;
    scope_.launch([repo]() -> QCoro::Task<> { co_await repo->refreshInbox(); });
}

QString InboxScreenModel::routeOf(qint64 requestId) const { return QStringLiteral("helper/%1").arg(requestId); }

void InboxScreenModel::rebuild() {
    QList<components::KeyedListModel::Row> rows;
    for (const model::InboxItem& item : repo_.inbox())
        rows << keyedRow(inboxRow(item.request, repo_.knowledge()));
    items_.setRows(std::move(rows));
}

}  // namespace velmora::ui::screens
