#include <gtest/gtest.h>

#include <QSignalSpy>

#include "api/VelmoraApi.h"
#include "strings/Strings.h"
#include "support/EventLoop.h"
#include "support/ScreenHarness.h"
#include "ui/screens/ScreenModel.h"

using namespace velmora;
using test::Answer;

namespace {

// The smallest screen model: one service call through each wrapper.
class ProbeModel : public ui::screens::ScreenModel {
public:
    int attachments = 0;

    bool fetch() {
        return run([this]() -> QCoro::Task<> { co_await repo().api().me(); });
    }
    bool fetchLasting() {
        api::VelmoraApi* api = &repo().api();
        return runLasting([api]() -> QCoro::Task<> { co_await api->me(); });
    }
    void fetchAlongside() {
        runAlongside([this]() -> QCoro::Task<> { co_await repo().api().me(); });
    }
    void cancelAll() { scope().cancel(); }

protected:
    void attached() override { ++attachments; }
};

class ScreenModelTest : public ::testing::Test, protected test::ScreenHarness {
protected:
    std::unique_ptr<ProbeModel> makeModel() {
        auto model = std::make_unique<ProbeModel>();
        model->setRepo(&repo);
        return model;
    }

    qsizetype callsTo(const QByteArray& path) const {
        return std::count_if(service.requests().cbegin(), service.requests().cend(),
                             [&](const test::RecordedRequest& request) { return request.path() == path; });
    }
};

TEST_F(ScreenModelTest, BusyHoldsWhileTheCallRunsAndASecondTapSendsNothing) {
    service.route("GET", "/api/me", Answer::silence());
    auto model = makeModel();
    QSignalSpy busy(model.get(), &ProbeModel::busyChanged);

    ASSERT_TRUE(model->fetch());
    EXPECT_TRUE(model->busy());
    ASSERT_TRUE(test::runUntil([&] { return callsTo("/api/me") == 1; }));
    EXPECT_FALSE(model->fetch());
    EXPECT_FALSE(model->fetchLasting());
    test::runFor(50);
    EXPECT_EQ(callsTo("/api/me"), 1);
    EXPECT_TRUE(model->busy());
    EXPECT_EQ(busy.count(), 1);
}

TEST_F(ScreenModelTest, SuccessEndsBusyAndClearsTheLastError) {
    service.route("GET", "/api/me", Answer::json(400, R"({"error":"bad","message":"Неверный запрос"})"));
    auto model = makeModel();
    model->fetch();
    ASSERT_TRUE(test::runUntil([&] { return !model->busy(); }));
    ASSERT_FALSE(model->error().isEmpty());

    service.route("GET", "/api/me", Answer::json(200, R"({"id":1,"displayName":"Ирина"})"));
    model->fetch();
    EXPECT_TRUE(model->error().isEmpty()) << "a new run clears the error when it starts";
    ASSERT_TRUE(test::runUntil([&] { return !model->busy(); }));
    EXPECT_TRUE(model->error().isEmpty());
}

TEST_F(ScreenModelTest, CallsAlongsideRunTogetherWithoutBusyAndEachClearsTheError) {
    service.enqueue(Answer::silence());
    service.enqueue(Answer::json(400, R"({"error":"bad","message":"Неверный запрос"})"));
    auto model = makeModel();
    QSignalSpy busy(model.get(), &ProbeModel::busyChanged);
    model->fetchAlongside();
    model->fetchAlongside();
    ASSERT_TRUE(test::runUntil([&] { return !model->error().isEmpty(); }));
    EXPECT_EQ(callsTo("/api/me"), 2) << "the second call went out while the first was on its way";
    EXPECT_EQ(busy.count(), 0);
    EXPECT_TRUE(model->fetch()) << "calls alongside leave the busy-held run free";

    model->fetchAlongside();
    EXPECT_TRUE(model->error().isEmpty());
}

struct FailureCase {
    const char* name;
    Answer answer;
    QString error;
};

TEST_F(ScreenModelTest, AFailedCallShowsTheServiceClientsText) {
    const FailureCase cases[] = {
        {"service message", Answer::json(409, R"({"error":"taken","message":"Уже занято"})"),
         QStringLiteral("Уже занято")},
        {"service error without a message", Answer::json(422, R"({"error":"bad","message":""})"), QString()},
        {"body that is no error", Answer::text(500, "oops"), QStringLiteral("Ошибка 500")},
        {"no answer", Answer::hangUp(), Strings::get(QStringLiteral("common.offline"))},
        {"answer that is not the record", Answer::json(200, "[]"), Strings::get(QStringLiteral("common.offline"))},
    };
    for (const FailureCase& failure : cases) {
        service.route("GET", "/api/me", failure.answer);
        auto model = makeModel();
        model->fetch();
        ASSERT_TRUE(test::runUntil([&] { return !model->busy(); })) << failure.name;
        EXPECT_EQ(model->error(), failure.error) << failure.name;
    }
}

TEST_F(ScreenModelTest, CancellingShowsNothingAndFreesTheButton) {
    service.route("GET", "/api/me", Answer::silence());
    auto model = makeModel();
    QSignalSpy error(model.get(), &ProbeModel::errorChanged);
    model->fetch();
    ASSERT_TRUE(test::runUntil([&] { return callsTo("/api/me") == 1; }));
    model->cancelAll();
    EXPECT_FALSE(model->busy());
    EXPECT_EQ(error.count(), 0);
    EXPECT_TRUE(model->fetch());
}

TEST_F(ScreenModelTest, AScreenThatGoesMidCallTakesItsCallWithIt) {
    service.route("GET", "/api/me", Answer::silence());
    auto model = makeModel();
    model->fetch();
    ASSERT_TRUE(test::runUntil([&] { return callsTo("/api/me") == 1; }));
    model.reset();
    test::runFor(20);
}

TEST_F(ScreenModelTest, LastingWorkFinishesAfterTheScreenIsGone) {
    service.route("GET", "/api/me", Answer::json(200, R"({"id":1,"displayName":"Ирина"})").delayed(30));
    auto model = makeModel();
    ASSERT_TRUE(model->fetchLasting());
    EXPECT_TRUE(model->busy());
    model.reset();
    ASSERT_TRUE(test::runUntil([&] { return session.lasting().activeCount() == 0; }));
    EXPECT_EQ(callsTo("/api/me"), 1);
}

TEST_F(ScreenModelTest, AttachesOnceToTheFirstRepository) {
    ProbeModel model;
    EXPECT_EQ(model.attachments, 0);
    model.setRepo(&repo);
    EXPECT_EQ(model.attachments, 1);

    test::RepoHarness other;
    model.setRepo(&other.repo);
    EXPECT_EQ(model.repoPointer(), &repo);
    EXPECT_EQ(model.attachments, 1);
}

}  // namespace
