#pragma once

#include "model/Model.h"

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace velmora::api {
class VelmoraApi;
}

namespace velmora::data {
class Repo;
}

namespace velmora::di {
class AppDependencies;
}

namespace velmora::test {

class FakePlatform;

// One phone of the road: scripted device services and the service client and repository that the
// composition root wires around them, as the app does. It keeps every event its repository took from
// the events stream, so a test can tell that a state came through the stream.
class Phone {
public:
    explicit Phone(const QString& baseUrl);
    ~Phone();
    Phone(const Phone&) = delete;
    Phone& operator=(const Phone&) = delete;

    data::Repo& repo();
    api::VelmoraApi& api();
    FakePlatform& platform() { return *platform_; }

    // The test sign-in as the sign-in screen runs it: the session's token stored on the device, its
    // user in the repository, then the after-sign-in steps.
    void signIn(const QString& login, const QString& secret);

    // A write of the user's own screens, sent now: its answer is applied as the screen that sends it
    // applies it, and returned.
    model::RequestDto write(const std::function<QCoro::Task<model::RequestDto>()>& call);

    // Whether an event of this type about this request came and, when `matches` is given, fits it.
    bool heard(const QString& type, std::optional<qint64> requestId = std::nullopt,
               const std::function<bool(const model::SseEventDto&)>& matches = {}) const;

private:
    std::unique_ptr<di::AppDependencies> dependencies_;
    FakePlatform* platform_ = nullptr;
    QList<model::SseEventDto> heard_;
};

// The request the owner published at `point` for the vehicle, as the creation screen publishes it
// (500 ₽ offered): its id.
qint64 publishedRequest(api::VelmoraApi& owner, model::LatLon point, std::optional<qint64> vehicleId,
                        const QString& description);

// Runs the event loop until `reached` holds; the limit only keeps a broken road from hanging.
bool waitUntil(const std::function<bool()>& reached);

}  // namespace velmora::test
