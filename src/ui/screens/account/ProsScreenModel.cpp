#include "ui/screens/account/ProsScreenModel.h"

#include "api/ApiException.h"
#include "api/VelmoraApi.h"
#include "data/Repo.h"
#include "platform/PlatformServices.h"
#include "strings/Strings.h"
#include "ui/components/QmlValues.h"
#include "ui/components/ShownRows.h"
#include "ui/screens/account/ProCard.h"
#include "ui/screens/map/MapDefaults.h"

namespace velmora::ui::screens {

ProsScreenModel::ProsScreenModel(QObject* parent) : ScreenModel(parent) {
    loadsOnEntry();
    for (const auto changed : {&ScreenModel::loadStateChanged, &ScreenModel::errorChanged})
        connect(this, changed, this, &ProsScreenModel::progressChanged);
    connect(this, &ProsScreenModel::listChanged, this, &ProsScreenModel::progressChanged);
}

// The load in flight touches the list only after its awaits, and a cancelled load never gets past
// one.
ProsScreenModel::~ProsScreenModel() = default;

void ProsScreenModel::attached() {
    connect(&repo(), &data::Repo::knowledgeChanged, this, [this] {
        rebuildRows();
        Q_EMIT knowledgeChanged();
    });
    // Bindings may have read the base before the repository was given.
    Q_EMIT knowledgeChanged();
    reload();
}

void ProsScreenModel::setFilter(std::optional<QString> filter) {
    if (filter == filter_)
        return;
    filter_ = std::move(filter);
    Q_EMIT filterChanged();
    if (repoPointer())
        reload();
}

void ProsScreenModel::reload() {
    load_.cancel();
    setList(std::nullopt);
    setLoadState(LoadState::Loading);
    load_ = scope().launch([this, filter = filter_]() -> QCoro::Task<> {
        const model::LatLon from = co_await origin();
        try {
            QCoro::Task<QList<model::ProDto>> loading = repo().api().pros(from.lat, from.lon, filter);
            setList(co_await std::move(loading));
        } catch (const api::ApiException& e) {
            setLoadFailed();
            fail(e.payload().message, Action::Load);
            co_return;
        }
        setLoadState(LoadState::Ready);
        succeeded(Action::Load);
    });
}

// Read at the start of each load only: a position that arrives later does not move the list.
QCoro::Task<model::LatLon> ProsScreenModel::origin() {
    if (repo().position())
        co_return *repo().position();
    std::optional<model::LatLon> found;
    try {
        found = co_await repo().locate();
    } catch (const std::exception&) {
        // A device that fails to answer leaves the list around the default centre, as no fix does.
    }
    co_return found.value_or(DEFAULT_CENTER);
}

void ProsScreenModel::setList(std::optional<QList<model::ProDto>> pros) {
    pros_ = std::move(pros);
    rebuildRows();
    Q_EMIT listChanged();
}

void ProsScreenModel::rebuildRows() {
    const std::optional<geo::Knowledge>& knowledge = repo().knowledge();
    rows_.setRows(
        components::shownRows(pros_.value_or(QList<model::ProDto>{}), components::ReadFrom::Top,
                              [&knowledge](const model::ProDto& pro, components::shown::ScreenGlyphs& glyphs) {
                                  return proCard(pro, knowledge, glyphs);
                              }));
}

void ProsScreenModel::call(const QString& phone) { repo().platform().dial(phone); }

bool ProsScreenModel::showsFilter() const { return repoPointer() && repo().knowledge().has_value(); }

QList<components::FailureOption> ProsScreenModel::filterChoices() {
    return {{QString(), Strings::get(QStringLiteral("pros.filter.all"))}};
}

QVariant ProsScreenModel::knowledgeValue() const {
    return showsFilter() ? QVariant::fromValue(*repo().knowledge()) : QVariant();
}

void ProsScreenModel::setFilterText(const QString& filter) { setFilter(components::nonEmpty(filter)); }

}  // namespace velmora::ui::screens
