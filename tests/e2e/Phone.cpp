/*
 * Lets a test act as one signed-in client, with coroutine calls run through `runTask` so that each
 * step has its result before the next begins. The constructor subscribes to the repository's
 * events before any sign-in, so `heard_` gathers them from the start and `heard` can search them
 * later. Nothing here clears that list.
 */
#include "e2e/Phone.h"

#include "api/VelmoraApi.h"
#include "data/Repo.h"
#include "data/RequestStore.h"
#include "di/AppDependencies.h"
#include "support/EventLoop.h"
#include "support/FakePlatform.h"
#include "support/RunTask.h"

#include <QObject>

namespace velmora::test {
Phone::Phone(const QString& baseUrl) : dependencies_(std::make_unique<di::AppDependencies>(baseUrl)) {
    auto platform = std::make_unique<FakePlatform>();
    // Taken before the move leaves `platform` empty; this pointer does not own the object.
    platform_ = platform.get();
    dependencies_->setPlatform(std::move(platform));
    QObject::connect(&repo(), &data::Repo::eventReceived, &repo(),
                     [this](const model::SseEventDto& event) { heard_ << event; });
}

// Defined here because `unique_ptr` needs the complete `AppDependencies` to delete it, and the
// header only declares it.
Phone::~Phone() = default;

data::Repo& Phone::repo() { return dependencies_->repo(); }

api::VelmoraApi& Phone::api() { return dependencies_->api(); }

void Phone::signIn(const QString& login, const QString& secret) {
    const model::AuthSession session = runTask(api().authTest(login, secret, model::ClientKind::ANDROID));
    // Token and user are both set before `afterLogin` runs.
    platform_->setSavedToken(session.token);
    repo().setMe(session.user);
    runTask(repo().afterLogin());
}

model::RequestDto Phone::write(const std::function<QCoro::Task<model::RequestDto>()>& call) {
    return runTask(repo().requests().write(call));
}

qint64 publishedRequest(api::VelmoraApi& owner, model::LatLon point, std::optional<qint64> vehicleId,
                        const QString& description) {
    model::DraftCreate create;
    create.description = description;
    create.lat = point.lat;
    create.lon = point.lon;
    create.vehicleId = vehicleId;
    // Publishing needs the id that the draft's creation returns.
    const qint64 id = runTask(owner.createDraft(create)).id;
    runTask(owner.publish(id, 500));
    return id;
}

bool Phone::heard(const QString& type, std::optional<qint64> requestId,
                  const std::function<bool(const model::SseEventDto&)>& matches) const {
    for (const model::SseEventDto& event : heard_) {
        // An event from an earlier step still counts, so tell repeated `request.updated` events
        // apart through `matches`, for example by state.
        if (event.type == type && (!requestId || event.requestId == requestId) && (!matches || matches(event))) {
            return true;
        }
    }
    return false;
}

bool waitUntil(const std::function<bool()>& reached) { return runUntil(reached); }

}  // namespace velmora::test
