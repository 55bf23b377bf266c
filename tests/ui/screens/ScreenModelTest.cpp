/*
 * Drives the screen model base class against a fake service and checks what a screen can read from
 * it while calls run, fail, succeed or are cancelled. A test sets the service's answer first,
 * starts a call through a small probe model, then pumps the event loop until a count such as
 * running() is reached, and only then reads the outcome. Calls stay in flight while the service is
 * silent, which lets a test look at the state midway. The probe, the fake service and the session
 * share one harness per test, so a request can still be counted after its model is gone.
 */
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
using namespace Qt::StringLiterals;

// Republishes the base's protected wrappers as public methods so that tests can call them. The
// class is declared in a .cpp with Q_OBJECT, so the moc include at the end of the file has to
// stay.
class ProbeModel : public ui::screens::ScreenModel {
    Q_OBJECT

public:
    // The values serve only as distinct keys: whichever is passed, the probe sends the same GET.
    // The base reports them as plain ints, hence the int(A::Publish) in the expectations.
    enum class Action { Extend, Publish, Review, Confirm, Photo, Choose };
    Q_ENUM(Action)

    int attachments = 0;

    // Counts the reloads that retry() asks for. The override starts no call, so after a retry the
    // model simply stays in its loading state.
    int reloads = 0;

    // Names no action, so the call counts in running() but appears in neither waiting() nor
    // pending().
    void fetch() {
        run([this]() -> QCoro::Task<> { co_await repo().api().me(); });
    }
    // A named call shows in waiting() but does not block its own repeat: two with the same action
    // both go out.
    void fetchAs(const ui::screens::ScreenAction& action) {
        run(action, [this]() -> QCoro::Task<> { co_await repo().api().me(); });
    }
    void loadOnEntry() { loadsOnEntry(); }
    void failLoad() { setLoadFailed(); }
    // Returns false and sends nothing while a call with the same action and row is still pending.
    bool fetchOnce(const ui::screens::ScreenAction& action) {
        return runOnce(action, [this]() -> QCoro::Task<> { co_await repo().api().me(); });
    }
    // The task may outlive the model, so it captures the api pointer and not this.
    void fetchLasting() {
        api::VelmoraApi* api = &repo().api();
        runLasting([api]() -> QCoro::Task<> { co_await api->me(); });
    }
    void cancelAll() { scope().cancel(); }

protected:
    void attached() override { ++attachments; }
    void reload() override { ++reloads; }
};

using A = ProbeModel::Action;

// GoogleTest builds a new fixture for each test, so routes, queued answers and the request log
// never leak from one test to the next.
class ScreenModelTest : public ::testing::Test, protected test::ScreenHarness {
protected:
    // Attaches the repository before returning, because the probe's calls go through repo(). A
    // test that must act before attachment builds its ProbeModel itself.
    std::unique_ptr<ProbeModel> makeModel() {
        auto model = std::make_unique<ProbeModel>();
        model->setRepo(&repo);
        return model;
    }

    // Counts requests the service has received, answered or not, so the number never falls when a
    // call ends or is cancelled.
    qsizetype callsTo(const QByteArray& path) const {
        return std::count_if(service.requests().cbegin(), service.requests().cend(),
                             [&](const test::RecordedRequest& request) { return request.path() == path; });
    }
};

TEST_F(ScreenModelTest, CallsRunSideBySideAndOnlyTheSameCreatingWriteWaits) {
    service.route("GET", "/api/me", Answer::silence());
    auto model = makeModel();
    QSignalSpy pending(model.get(), &ProbeModel::pendingChanged);

    ASSERT_TRUE(model->fetchOnce(A::Publish));
    EXPECT_EQ(model->pending(), QList<int>{int(A::Publish)});
    EXPECT_FALSE(model->fetchOnce(A::Publish)) << "a double tap sends it once";
    EXPECT_TRUE(model->fetchOnce(A::Review)) << "another creating write goes";
    model->fetch();
    model->fetchLasting();
    ASSERT_TRUE(test::runUntil([&] { return callsTo("/api/me") == 4; }));
    // Publish, Review, the unnamed call and the lasting one make four; the refused second Publish
    // is not among them.
    EXPECT_EQ(model->running(), 4);
    // One change for Publish and one for Review. The refused tap and the calls outside runOnce
    // leave the pending list as it was.
    EXPECT_EQ(pending.count(), 2);
}

TEST_F(ScreenModelTest, EveryNamedCallOnItsWayIsWaitedForUntilItEnds) {
    service.route("GET", "/api/me", Answer::silence());
    auto model = makeModel();
    model->fetchAs(A::Extend);
    model->fetchAs(A::Extend);
    model->fetchOnce(A::Publish);
    model->fetch();
    // Entries keep the order the calls started in, and a repeated action is listed once per call,
    // so Extend stands twice.
    EXPECT_EQ(model->waiting(), (QList<int>{int(A::Extend), int(A::Extend), int(A::Publish)}));
    EXPECT_EQ(model->pending(), QList<int>{int(A::Publish)}) << "only the creating write holds";

    ASSERT_TRUE(test::runUntil([&] { return callsTo("/api/me") == 4; }));
    model->cancelAll();
    ASSERT_TRUE(test::runUntil([&] { return model->running() == 0; }));
    EXPECT_TRUE(model->waiting().isEmpty()) << "a call given up waits no more";

    service.route("GET", "/api/me", Answer::json(500, R"({"error":"down","message":"Сбой"})"));
    model->fetchAs(A::Extend);
    EXPECT_EQ(model->waiting(), QList<int>{int(A::Extend)});
    ASSERT_TRUE(test::runUntil([&] { return model->running() == 0; }));
    EXPECT_TRUE(model->waiting().isEmpty()) << "a failed call waits no more";
}

// What a list shows as its rows' flags: each row waits for its own call only, as long as it runs.
TEST_F(ScreenModelTest, AnActionOnARowWaitsOnThatRowAlone) {
    service.route("GET", "/api/me", Answer::silence());
    auto model = makeModel();
    model->fetchAs({A::Choose, u"12"_s});
    model->fetchAs({A::Choose, u"13"_s});
    model->fetchOnce({A::Publish, u"12"_s});
    // Rows are listed for the asked action alone: the Publish running on row 12 adds no second 12
    // here.
    EXPECT_EQ(model->waitingRows(A::Choose), (QStringList{u"12"_s, u"13"_s}));
    EXPECT_TRUE(model->waits({A::Choose, u"12"_s}));
    EXPECT_FALSE(model->waits({A::Choose, u"14"_s}));
    EXPECT_FALSE(model->waits(A::Choose)) << "no call of the action without a row";
    EXPECT_TRUE(model->fetchOnce({A::Publish, u"13"_s})) << "a creating write on another row goes";
    EXPECT_FALSE(model->fetchOnce({A::Publish, u"12"_s}));

    model->cancelAll();
    ASSERT_TRUE(test::runUntil([&] { return model->running() == 0; }));
    EXPECT_TRUE(model->waitingRows(A::Choose).isEmpty());
    EXPECT_FALSE(model->waits({A::Choose, u"12"_s}));
}

TEST_F(ScreenModelTest, AnErrorStaysUntilANewerFailureReplacesIt) {
    // Queued answers are used up in order, one per call: 400, then 200, then 409.
    service.enqueue(Answer::json(400, R"({"error":"bad","message":"Неверный запрос"})"));
    service.enqueue(Answer::json(200, R"({"id":1,"displayName":"Ирина"})"));
    service.enqueue(Answer::json(409, R"({"error":"taken","message":"Уже занято"})"));
    auto model = makeModel();
    model->fetch();
    ASSERT_TRUE(test::runUntil([&] { return model->running() == 0; }));
    ASSERT_EQ(model->error(), u"Неверный запрос");

    model->fetch();
    EXPECT_EQ(model->error(), u"Неверный запрос") << "a call that starts leaves it";
    ASSERT_TRUE(test::runUntil([&] { return model->running() == 0; }));
    EXPECT_EQ(model->error(), u"Неверный запрос") << "a success leaves it";

    model->fetchOnce(A::Publish);
    ASSERT_TRUE(test::runUntil([&] { return model->running() == 0; }));
    EXPECT_EQ(model->error(), u"Уже занято");
    EXPECT_TRUE(model->pending().isEmpty()) << "a failed write may be sent again";
}

struct FailureCase {
    const char* name;
    Answer answer;
    QString error;
};

TEST_F(ScreenModelTest, AFailedCallShowsTheServiceClientsText) {
    // Covers each source of the text: the service's own message, the general text when that is
    // empty, the status code when the body is not an error record, and the offline text both for a
    // dropped connection and for a 200 whose JSON is an array instead of a user.
    const FailureCase cases[] = {
        {"service message", Answer::json(409, R"({"error":"taken","message":"Уже занято"})"),
         QStringLiteral("Уже занято")},
        {"service error without a message", Answer::json(422, R"({"error":"bad","message":""})"),
         Strings::get(QStringLiteral("common.failed"))},
        {"body that is no error", Answer::text(500, "oops"), QStringLiteral("Ошибка 500")},
        {"no answer", Answer::hangUp(), Strings::get(QStringLiteral("common.offline"))},
        {"answer that is not the record", Answer::json(200, "[]"), Strings::get(QStringLiteral("common.offline"))},
    };
    for (const FailureCase& failure : cases) {
        // Replaces the previous case's answer; the new model below starts without the previous
        // case's error.
        service.route("GET", "/api/me", failure.answer);
        auto model = makeModel();
        model->fetch();
        ASSERT_TRUE(test::runUntil([&] { return model->running() == 0; })) << failure.name;
        EXPECT_EQ(model->error(), failure.error) << failure.name;
    }
}

// The line is brought into view at every failure, so the same text twice must be told twice.
TEST_F(ScreenModelTest, EveryFailureIsToldTheSameTextAgainIncluded) {
    service.route("GET", "/api/me", Answer::json(409, R"({"error":"taken","message":"Уже занято"})"));
    auto model = makeModel();
    QSignalSpy failed(model.get(), &ProbeModel::failed);
    // errorChanged follows the text while failed follows the event, so two equal failures give
    // counts of 1 and 2.
    QSignalSpy changed(model.get(), &ProbeModel::errorChanged);
    for (int i = 1; i <= 2; ++i) {
        model->fetch();
        ASSERT_TRUE(test::runUntil([&] { return failed.count() == i; })) << "failure " << i;
        EXPECT_EQ(model->failures(), i);
    }
    EXPECT_EQ(model->error(), u"Уже занято");
    EXPECT_EQ(changed.count(), 1) << "the text itself changed once";
}

// A failure without a text of its own must never read as an empty line nor wipe the one shown.
TEST_F(ScreenModelTest, AFailureWithoutAMessageShowsTheGeneralText) {
    service.enqueue(Answer::json(409, R"({"error":"taken","message":"Уже занято"})"));
    service.enqueue(Answer::json(422, R"({"error":"bad","message":""})"));
    auto model = makeModel();
    model->fetch();
    ASSERT_TRUE(test::runUntil([&] { return model->failures() == 1; }));
    model->fetch();
    ASSERT_TRUE(test::runUntil([&] { return model->failures() == 2; }));
    EXPECT_EQ(model->error(), Strings::get(QStringLiteral("common.failed")));
}

// An empty action, written {}, stands for a call of no named action. Action and row together form
// the key, so Choose on row 12 matches neither Choose on row 13 nor Choose without a row.
struct ClearingCase {
    const char* name;
    ui::screens::ScreenAction failedAction;
    ui::screens::ScreenAction laterAction;
    bool cleared;
};

TEST_F(ScreenModelTest, OnlyALaterSuccessOfTheActionThatFailedTakesItsErrorBack) {
    const ClearingCase cases[] = {
        {"the same action", A::Confirm, A::Confirm, true},
        {"another action", A::Confirm, A::Photo, false},
        {"a call of no named action", A::Confirm, {}, false},
        {"after a failure of no named action", {}, {}, false},
        {"the same action on the same row", {A::Choose, u"12"_s}, {A::Choose, u"12"_s}, true},
        {"the same action on another row", {A::Choose, u"12"_s}, {A::Choose, u"13"_s}, false},
        {"the action on no row", {A::Choose, u"12"_s}, A::Choose, false},
    };
    for (const ClearingCase& c : cases) {
        // Each case uses up both answers, the failure first and the success second, so the next
        // case starts with an empty queue.
        service.enqueue(Answer::json(400, R"({"error":"code","message":"Код не подходит"})"));
        service.enqueue(Answer::json(200, R"({"id":1,"displayName":"Ирина"})"));
        auto model = makeModel();
        model->fetchAs(c.failedAction);
        ASSERT_TRUE(test::runUntil([&] { return model->running() == 0; })) << c.name;
        ASSERT_EQ(model->error(), u"Код не подходит") << c.name;
        model->fetchAs(c.laterAction);
        ASSERT_TRUE(test::runUntil([&] { return model->running() == 0; })) << c.name;
        EXPECT_EQ(model->error().isEmpty(), c.cleared) << c.name;
    }
}

TEST_F(ScreenModelTest, ALoadOnEntryEndsInFailureAndItsRetryShowsLoadingAgain) {
    ProbeModel model;
    // Has to come before setRepo(), so that the model is already loading when it is attached.
    model.loadOnEntry();
    model.setRepo(&repo);
    QSignalSpy state(&model, &ProbeModel::loadStateChanged);
    EXPECT_TRUE(model.loading());

    model.failLoad();
    EXPECT_TRUE(model.loadFailed());
    EXPECT_FALSE(model.loading());

    model.retry();
    EXPECT_TRUE(model.loading()) << "the retry shows that it runs";
    EXPECT_EQ(model.reloads, 1);
    // The spy was created after attachment, so it sees two changes: loading to failed, then failed
    // back to loading.
    EXPECT_EQ(state.count(), 2);
}

TEST_F(ScreenModelTest, CancellingShowsNothingAndFreesTheButton) {
    service.route("GET", "/api/me", Answer::silence());
    auto model = makeModel();
    QSignalSpy error(model.get(), &ProbeModel::errorChanged);
    model->fetchOnce(A::Publish);
    ASSERT_TRUE(test::runUntil([&] { return callsTo("/api/me") == 1; }));
    model->cancelAll();
    // Read without pumping the event loop: cancelling must drop the count before it returns.
    EXPECT_EQ(model->running(), 0);
    EXPECT_EQ(error.count(), 0);
    EXPECT_TRUE(model->fetchOnce(A::Publish));
}

TEST_F(ScreenModelTest, AScreenThatGoesMidCallTakesItsCallWithIt) {
    service.route("GET", "/api/me", Answer::silence());
    auto model = makeModel();
    model->fetch();
    ASSERT_TRUE(test::runUntil([&] { return callsTo("/api/me") == 1; }));
    model.reset();
    // Aborted, though the service never answers.
    EXPECT_TRUE(test::runUntil([&] { return replies.finished("/api/me") == 1; }));
}

TEST_F(ScreenModelTest, LastingWorkFinishesAfterTheScreenIsGone) {
    // The delay keeps the call in flight while the model is destroyed; an instant answer could end
    // it first and prove nothing.
    service.route("GET", "/api/me", Answer::json(200, R"({"id":1,"displayName":"Ирина"})").delayed(30));
    auto model = makeModel();
    model->fetchLasting();
    EXPECT_EQ(model->running(), 1);
    model.reset();
    // Lasting work is tracked by the session and not by the model, so its end can still be watched
    // here.
    ASSERT_TRUE(test::runUntil([&] { return session.lasting().activeCount() == 0; }));
    EXPECT_EQ(callsTo("/api/me"), 1);
}

TEST_F(ScreenModelTest, AttachesOnceToTheFirstRepository) {
    ProbeModel model;
    EXPECT_EQ(model.attachments, 0);
    model.setRepo(&repo);
    EXPECT_EQ(model.attachments, 1);

    // A second harness supplies a different repository. Setting it must change nothing: the
    // pointer stays on the first and attached() does not run again.
    test::RepoHarness other;
    model.setRepo(&other.repo);
    EXPECT_EQ(model.repoPointer(), &repo);
    EXPECT_EQ(model.attachments, 1);
}

}  // namespace

#include "ScreenModelTest.moc"
