// Every call kind of the service client under every fault of an exchange: the user is shown the
// failure's text, nothing is reported as a success that was not one, and the client goes on working.
#include "faults/ServiceFaults.h"

#include "faults/FullBacklog.h"

#include "api/VelmoraApi.h"
#include "model/ModelSamples.h"
#include "support/FakeService.h"
#include "support/Resident.h"
#include "support/RunTask.h"

#include <QCoro/QCoroAsyncGenerator>

#include <QNetworkAccessManager>

#include <gtest/gtest.h>

#include <functional>

namespace velmora::test {
namespace {

namespace samples = model::samples;
using api::VelmoraApi;

// How a call reads a complete answer.
enum class Reading {
    Result,    // a 2xx body of the expected record, anything else fails
    Optional,  // the same, but an empty answer is none
    Ignored,   // any complete answer is done; only a missing one fails
};

struct Call {
    const char* name;
    Reading reading;
    std::function<QCoro::Task<>(VelmoraApi&)> run;
};

template <class T>
QCoro::Task<> discard(QCoro::Task<T> task) {
    co_await std::move(task);
}

// One call of each shape the client sends: records, lists and none in return; no body, a JSON body,
// a query, a path token, a multipart upload.
const QList<Call>& calls() {
    static const QList<Call> all = {
        {"me", Reading::Result, [](VelmoraApi& a) { return discard(a.me()); }},
        {"knowledge", Reading::Result, [](VelmoraApi& a) { return discard(a.knowledge()); }},
        {"request", Reading::Result, [](VelmoraApi& a) { return discard(a.request(7)); }},
        {"inbox", Reading::Result, [](VelmoraApi& a) { return discard(a.inbox()); }},
        {"history", Reading::Result, [](VelmoraApi& a) { return discard(a.history()); }},
        {"requestMessages", Reading::Result, [](VelmoraApi& a) { return discard(a.requestMessages(7)); }},
        {"mapNearby", Reading::Result, [](VelmoraApi& a) { return discard(a.mapNearby(55.75, 37.61, 1000)); }},
        {"myActiveRequest", Reading::Optional, [](VelmoraApi& a) { return discard(a.myActiveRequest()); }},
        {"exchangeCode", Reading::Result,
         [](VelmoraApi& a) { return discard(a.exchangeCode("c", model::ClientKind::ANDROID)); }},
        {"createDraft", Reading::Result, [](VelmoraApi& a) { return discard(a.createDraft(samples::draftCreate())); }},
        {"chatSend", Reading::Result, [](VelmoraApi& a) { return discard(a.chatSend(samples::chatSend())); }},
        {"publish", Reading::Result, [](VelmoraApi& a) { return discard(a.publish(7, 500)); }},
        {"extendRequest", Reading::Result, [](VelmoraApi& a) { return discard(a.extendRequest(7)); }},
        {"patchMe", Reading::Result, [](VelmoraApi& a) { return discard(a.patchMe(model::MePatch{})); }},
        {"putPresence", Reading::Result, [](VelmoraApi& a) { return discard(a.putPresence(model::PresenceUpdate{})); }},
        {"deleteVehicle", Reading::Result, [](VelmoraApi& a) { return discard(a.deleteVehicle(3)); }},
        {"deleteMe", Reading::Result, [](VelmoraApi& a) { return a.deleteMe(); }},
        {"deviceToken", Reading::Result, [](VelmoraApi& a) { return a.deviceToken("android_rustore", "d"); }},
        {"byShareToken", Reading::Result, [](VelmoraApi& a) { return discard(a.byShareToken("tok")); }},
        {"uploadPhoto", Reading::Result,
         [](VelmoraApi& a) { return discard(a.uploadPhoto(7, model::PhotoKind::AFTER, "\xFF\xD8jpeg", "p.jpg")); }},
        {"putAvatar", Reading::Result, [](VelmoraApi& a) { return discard(a.putAvatar("\xFF\xD8jpeg")); }},
        {"logout", Reading::Ignored, [](VelmoraApi& a) { return a.logout(); }},
        {"postTrack", Reading::Ignored, [](VelmoraApi& a) { return a.postTrack(7, 55.75, 37.61); }},
    };
    return all;
}

bool succeeds(const Call& call, const Fault& fault) {
    switch (call.reading) {
        case Reading::Result:
            return false;
        case Reading::Optional:
            return fault.meansNone;
        case Reading::Ignored:
            return fault.isAnswer;
    }
    return false;
}

class ServiceFaults : public testing::TestWithParam<Fault> {
protected:
    QString baseUrl() const {
        return GetParam().answer ? service.baseUrl()
                                 : QStringLiteral("http://127.0.0.1:%1").arg(FakeService::closedPort());
    }

    FakeService service;
    QNetworkAccessManager network;
    VelmoraApi api{baseUrl(), [] { return std::optional<QString>(QStringLiteral("tok")); }, network,
                   api::CallLimits{.wholeRequestMs = wholeRequestMs(GetParam()), .connectMs = 2000}};
    // The client's state is its network; a sound call after a fault gets the patient limit, which a
    // busy machine may need where a slow fault's short one would cut it.
    VelmoraApi patient{baseUrl(), [] { return std::optional<QString>(QStringLiteral("tok")); }, network,
                       api::CallLimits{.wholeRequestMs = kPatientWholeRequestMs, .connectMs = 2000}};
};

TEST_P(ServiceFaults, EveryCallKindReportsTheFailureAndTheClientGoesOn) {
    const Fault& fault = GetParam();
    const QByteArray version = model::encode(samples::version());
    for (const Call& call : calls()) {
        SCOPED_TRACE(call.name);
        if (fault.answer)
            service.setFallback(*fault.answer);
        std::optional<api::ApiException> failure;
        try {
            runTask(call.run(api));
        } catch (const api::ApiException& e) {
            failure = e;
        }
        if (succeeds(call, fault)) {
            EXPECT_FALSE(failure) << failure->payload().error.toStdString();
        } else {
            ASSERT_TRUE(failure) << "a failure reported as a success";
            EXPECT_EQ(failure->status(), fault.status);
            if (fault.status == 0) {
                EXPECT_EQ(failure->payload().error, fault.error);
            }
            EXPECT_EQ(failure->payload().message, fault.message);
            EXPECT_EQ(QString::fromStdString(failure->what()), fault.message);
        }

        if (!fault.answer)
            continue;
        // The same client, on the same service, is not left broken by what went before.
        service.setFallback(Answer::json(200, version));
        EXPECT_EQ(runTask(patient.version()), samples::version());
    }
}

INSTANTIATE_TEST_SUITE_P(Matrix, ServiceFaults, testing::ValuesIn(exchangeFaults()),
                         [](const auto& info) { return std::string(info.param.name); });

QCoro::Task<> firstEvent(VelmoraApi& api) {
    QCORO_FOREACH(const model::SseEventDto& event, api.events()) {
        Q_UNUSED(event);
        co_return;
    }
}

// A service too busy to take a connection: each call gives up at its connect limit, also one that Qt
// queues on a connection an earlier call left connecting, and the events stream with them. Only the
// connect limit is near; the whole-request limit lies past any wait here.
TEST(ServiceTooBusyToConnect, EveryCallEndsAtItsConnectLimit) {
    FullBacklog busy;
    QNetworkAccessManager network;
    VelmoraApi api{busy.baseUrl(), [] { return std::optional<QString>(QStringLiteral("tok")); }, network,
                   api::CallLimits{.wholeRequestMs = 600000, .connectMs = 300}};
    // Far past the limit, yet short of the half minute a connection attempt here takes to give up.
    constexpr int kFarPastTheConnectLimitMs = 20000;
    const auto failsInTime = [&](QCoro::Task<> call) {
        try {
            runTask(std::move(call), kFarPastTheConnectLimitMs);
            ADD_FAILURE() << "a call reported as a success";
        } catch (const api::ApiException& e) {
            EXPECT_EQ(e.payload().error, "network");
        } catch (const std::runtime_error&) {
            return false;
        }
        return true;
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(failsInTime(discard(api.version())));
        ASSERT_TRUE(failsInTime(discard(api.me())));
        ASSERT_TRUE(failsInTime(firstEvent(api)));
    }
}

struct Hostile {
    const char* name;
    Answer answer;
    const char* error;
};

void PrintTo(const Hostile& hostile, std::ostream* os) { *os << hostile.name; }

// Answers that would grow without bound, or crash, were they read as they come: each under the
// client's real limits.
QList<Hostile> hostileAnswers() {
    const QByteArray piece(64 * 1024, ' ');
    const auto endless = [&piece](int status, Answer::Framing framing) {
        return Answer(status).header("Content-Type", "application/json").framing(framing).chunk("[").endless(piece);
    };
    return {
        {"Oversized", Answer::json(200, oversizedBody()), "too_large"},
        {"EndlessChunked", endless(200, Answer::Framing::Chunked), "too_large"},
        {"EndlessUntilClose", endless(200, Answer::Framing::UntilClose), "too_large"},
        {"EndlessErrorBody", endless(500, Answer::Framing::Chunked), "http_500"},
        {"DeepDocument", Answer::json(200, deepDocument()), "network"},
        {"DeepErrorBody", Answer::json(500, deepDocument()), "http_500"},
    };
}

class HostileAnswers : public testing::TestWithParam<Hostile> {
protected:
    FakeService service;
    QNetworkAccessManager network;
    VelmoraApi api{service.baseUrl(), [] { return std::optional<QString>(); }, network};
};

TEST_P(HostileAnswers, EndInAClearErrorWithoutHoldingMemory) {
    const std::int64_t before = residentBytes();
    for (int round = 0; round < 3; ++round) {
        service.setFallback(GetParam().answer);
        try {
            // 16 MiB pass before the call gives up, which takes a while in a sanitizer build.
            runTask(api.me(), 60000);
            ADD_FAILURE() << "a hostile answer read as a record";
        } catch (const api::ApiException& e) {
            EXPECT_EQ(e.payload().error, GetParam().error);
            EXPECT_FALSE(e.payload().message.isEmpty());
        }
        EXPECT_LT(residentBytes() - before, 256 * kMiB) << "round " << round;
        service.setFallback(Answer::json(200, model::encode(samples::version())));
        EXPECT_EQ(runTask(api.version()), samples::version());
    }
}

INSTANTIATE_TEST_SUITE_P(Matrix, HostileAnswers, testing::ValuesIn(hostileAnswers()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
