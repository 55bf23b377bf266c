#pragma once

#include <QNetworkAccessManager>

#include "api/VelmoraApi.h"
#include "data/Repo.h"
#include "model/Model.h"
#include "support/ClientReplies.h"
#include "support/FakePlatform.h"
#include "support/FakeService.h"
#include "support/ValuePrinters.h"

namespace velmora::test {

// A repository over the fake service and fake device services, as the shell and the screens see it:
// the one such fixture of the tests, the repository's own tests scripting more of it. Header only:
// a test that includes it links velmora_data. Calls run under the client's own limits: on a loaded
// machine an answer may take seconds, and a test of a limit sets a short one itself.
struct RepoHarness {
    explicit RepoHarness(data::RepoOptions options = data::RepoOptions{50}, api::CallLimits limits = api::CallLimits{})
        : api(
              service.baseUrl(), [this] { return platform.token; }, network, limits),
          repo(api, platform, std::move(options)) {
        service.route("GET", "/api/version", Answer::json(200, R"({"version":"1","knowledgeHash":"h","env":"test"})"));
        service.setFallback(Answer(204));
    }

    static model::Me user(qint64 id, bool consent, bool withVehicle) {
        model::Me me;
        me.id = id;
        me.displayName = QStringLiteral("Анна");
        me.consentGiven = consent;
        if (withVehicle)
            me.vehicle = model::VehicleDto{};
        return me;
    }

    static model::RequestDto request(qint64 id, model::RequestState state) {
        model::RequestDto request;
        request.id = id;
        request.state = state;
        return request;
    }

    FakeService service;
    FakePlatform platform;
    QNetworkAccessManager network;
    api::VelmoraApi api;
    data::Repo repo;
    ClientReplies replies{network};
};

}  // namespace velmora::test
