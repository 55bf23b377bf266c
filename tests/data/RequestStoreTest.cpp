/*
 * Checks how the request store merges answers that arrive in any order into one copy of each
 * watched request and one active request. A call goes through read, write, readActive or create;
 * the store runs it, applies the answer by its freshness and hands it to the caller. Most tests
 * answer at once through answering(), while HeldCall parks a call so that a test can choose when
 * its answer comes. The signals requestChanged, unsettled and leftActive tell views what changed
 * and when to ask again, and spies count them.
 */
#include "data/RequestStore.h"

#include "support/AnsweredCall.h"
#include "support/QtPrinters.h"
#include "support/RunTask.h"
#include "support/ValuePrinters.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <coroutine>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace velmora::data {
namespace {

using model::RequestState;
using test::answering;

constexpr qint64 kId = 7;

// Fields other than these three keep their defaults, so two requests built with the same arguments
// compare equal.
model::RequestDto own(RequestState state, qint64 id = kId) {
    model::RequestDto r;
    r.id = id;
    r.state = state;
    r.isMine = true;
    return r;
}

// A call whose answer the test hands over when it chooses.
template <typename Answer>
class HeldCall {
public:
    // The function captures this object's address, so the held call must stay where it is and
    // outlive the coroutine it starts.
    RequestStore::Call<Answer> call() {
        return [this] { return awaited(this); };
    }
    // Call it only once the call is parked, since resuming an empty handle is undefined. The
    // waiting coroutine runs on inside this call, so the store has handled the answer by the time
    // it returns.
    void answer(Answer answer) {
        answer_ = std::move(answer);
        // The handle is cleared before the resume, so nothing the coroutine does can find the old
        // one still stored.
        std::exchange(waiting_, {}).resume();
    }

private:
    struct Parked {
        HeldCall* held;
        // Being not ready at any time makes the coroutine suspend and wait for answer().
        bool await_ready() const { return false; }
        void await_suspend(std::coroutine_handle<> waiting) { held->waiting_ = waiting; }
        void await_resume() const {}
    };

    // The held call is the coroutine's argument, which its frame keeps while it waits.
    static QCoro::Task<Answer> awaited(HeldCall* held) {
        // answer() fills answer_ before it resumes, so the optional has a value when the next line
        // moves it out.
        co_await Parked{held};
        co_return std::move(*held->answer_);
    }

    std::coroutine_handle<> waiting_;
    std::optional<Answer> answer_;
};

// Calls about request 7, each sent and answered at a step of its own. A read's answer is judged by
// when it was sent; a write's is always kept.
struct Call {
    bool write;
    bool ofActive;  // the repository's read of the user's active request
    // Nothing here means that the service names no active request. That is allowed only for a read
    // of the active request; any other call has its answer dereferenced.
    std::optional<RequestState> answer;
};

struct Step {
    bool answered;  // else sent
    char call;
};

// Steps run in the order listed and name their calls by letter. Each letter must be a key of calls
// and be sent before it is answered.
struct Ordering {
    const char* name;
    std::map<char, Call> calls;
    std::vector<Step> steps;
    // Needs a value in each row, as the test dereferences it to work out the expected active
    // request.
    std::optional<RequestState> shown;
    // Whether the request's views are told to ask again: a read and a write were on their way at
    // once, so the service may have served them in either order.
    bool asksAgain;
};

Step sent(char call) { return {false, call}; }
Step answered(char call) { return {true, call}; }

// The read and the write answer with different states, so the state shown at the end tells whose
// answer was applied.
const Call kRead{false, false, RequestState::CHOSEN};
const Call kWrite{true, false, RequestState::CONFIRMED};
// The other side's completion, read after the own complete was served.
const Call kReadDone{false, false, RequestState::DONE};

// The table's calls, each sent through the store and held there until the test answers it.
class OnTheirWay {
public:
    explicit OnTheirWay(RequestStore& store) : store_(store) {}

    // The store starts the call at once and it parks in its held call. The maps create that held
    // call on first use, and map entries keep their address, which the parked coroutine relies on.
    void send(char name, const Call& call) {
        if (call.ofActive) {
            calls_.push_back(store_.readActive(activeReads_[name].call()));
            return;
        }
        HeldCall<model::RequestDto>& held = requestCalls_[name];
        // Dropping the result lets reads and writes of a request share one list with the reads of
        // the active request.
        calls_.push_back(ended(call.write ? store_.write(held.call()) : store_.read(held.call())));
    }
    // at() throws for a letter that was not sent, so a wrong table row fails instead of resuming
    // nothing.
    void answer(char name, const Call& call) {
        if (call.ofActive)
            activeReads_.at(name).answer(call.answer ? std::optional(own(*call.answer)) : std::nullopt);
        else
            requestCalls_.at(name).answer(own(*call.answer));
    }
    bool ended() const {
        return std::ranges::all_of(calls_, [](const QCoro::Task<>& call) { return call.isReady(); });
    }

private:
    // Takes the task by value, so the coroutine's frame owns it until it ends.
    static QCoro::Task<> ended(QCoro::Task<model::RequestDto> call) { co_await std::move(call); }

    RequestStore& store_;
    std::map<char, HeldCall<model::RequestDto>> requestCalls_;
    std::map<char, HeldCall<std::optional<model::RequestDto>>> activeReads_;
    // Declared last and so destroyed first, while the held calls that its coroutines point to
    // still exist.
    std::vector<QCoro::Task<>> calls_;
};

// A write is applied whenever it arrives. A read is dropped if a write was answered, or a later
// read applied, after it was sent. In the first complete case the reload shows DONE, then the
// write's older CONFIRMED replaces it; that is wrong for the service's state, which is why the
// views must ask again. Two overlapping writes call for this too, while overlapping reads do not,
// because their order of sending settles which is newer.
TEST(RequestStore, AnswersAboutARequestAreAppliedByTheFreshnessRule) {
    const Ordering cases[] = {
        {"a write, then a reload sent after it and answered first",
         {{'w', kWrite}, {'r', kRead}},
         {sent('w'), sent('r'), answered('r'), answered('w')},
         RequestState::CONFIRMED,
         true},
        {"a reload, then a write answered before it",
         {{'r', kRead}, {'w', kWrite}},
         {sent('r'), sent('w'), answered('w'), answered('r')},
         RequestState::CONFIRMED,
         true},
        {"a reload answered before a later write",
         {{'r', kRead}, {'w', kWrite}},
         {sent('r'), answered('r'), sent('w'), answered('w')},
         RequestState::CONFIRMED,
         false},
        {"a reload sent after a write answered",
         {{'w', kWrite}, {'r', kReadDone}},
         {sent('w'), answered('w'), sent('r'), answered('r')},
         RequestState::DONE,
         false},
        {"two writes: the last to arrive is shown",
         {{'a', {true, false, RequestState::CHOSEN}}, {'b', kWrite}},
         {sent('a'), sent('b'), answered('b'), answered('a')},
         RequestState::CHOSEN,
         true},
        {"an event's reload sent while a write is on its way",
         {{'w', kWrite}, {'e', kRead}},
         {sent('w'), sent('e'), answered('w'), answered('e')},
         RequestState::CONFIRMED,
         true},
        {"the own complete answers after a reload that read the other side's completion too",
         {{'w', kWrite}, {'r', kReadDone}},
         {sent('w'), sent('r'), answered('r'), answered('w')},
         RequestState::CONFIRMED,
         true},
        {"the own complete answers before a reload that read the other side's completion too",
         {{'w', kWrite}, {'r', kReadDone}},
         {sent('w'), sent('r'), answered('w'), answered('r')},
         RequestState::CONFIRMED,
         true},
        {"a stream reopened: the reload from before the cut answers last",
         {{'c', {false, false, RequestState::OPEN}}, {'o', kRead}},
         {sent('c'), sent('o'), answered('o'), answered('c')},
         RequestState::CHOSEN,
         false},
        {"two reloads answered in order: the later one still applies",
         {{'a', {false, false, RequestState::OPEN}}, {'b', kRead}},
         {sent('a'), sent('b'), answered('a'), answered('b')},
         RequestState::CHOSEN,
         false},
        {"the active request's refresh, sent before a write, answers last",
         {{'a', {false, true, RequestState::OPEN}}, {'w', kWrite}},
         {sent('a'), sent('w'), answered('w'), answered('a')},
         RequestState::CONFIRMED,
         true},
        {"the active request's refresh, sent before a write, says there is none",
         {{'a', {false, true, std::nullopt}}, {'w', kWrite}},
         {sent('a'), sent('w'), answered('w'), answered('a')},
         RequestState::CONFIRMED,
         true},
        {"the active request's refresh says there is none while a write is on its way",
         {{'p', kRead}, {'w', kWrite}, {'a', {false, true, std::nullopt}}},
         {sent('p'), answered('p'), sent('w'), sent('a'), answered('a'), answered('w')},
         RequestState::CONFIRMED,
         true},
    };
    for (const Ordering& c : cases) {
        SCOPED_TRACE(c.name);
        RequestStore store;
        store.watch(kId);
        // The spy is attached before the first call is sent, so it misses no signal of the case.
        QSignalSpy unsettled(&store, &RequestStore::unsettled);
        OnTheirWay calls(store);
        for (const Step& step : c.steps) {
            const Call& call = c.calls.at(step.call);
            if (step.answered)
                calls.answer(step.call, call);
            else
                calls.send(step.call, call);
        }
        // This holds without turning the event loop, and also for a read that was dropped: its
        // caller gets the answer all the same.
        ASSERT_TRUE(calls.ended()) << "every call's caller has its answer";
        ASSERT_NE(store.find(kId), nullptr);
        EXPECT_EQ(store.find(kId)->state, c.shown);
        // For an own request CHOSEN and CONFIRMED make it the active one, while after DONE there
        // is none. This also checks that a stale "none active" did not remove a request that a
        // write had confirmed.
        EXPECT_EQ(store.active() ? std::optional(store.active()->state) : std::nullopt,
                  involves(own(*c.shown)) ? c.shown : std::nullopt)
            << "an own request under way is the active one";
        EXPECT_EQ(!unsettled.isEmpty(), c.asksAgain);
        for (const QList<QVariant>& told : unsettled)
            EXPECT_EQ(told.first().toLongLong(), kId);
        if (!c.asksAgain)
            continue;
        // The read asked for is sent after every answer and shows what the service holds by then.
        test::runTask(store.read(answering(own(RequestState::DONE))));
        // The store showed CONFIRMED or CHOSEN until now. Nothing else is on its way any more, so
        // this read is applied.
        EXPECT_EQ(store.find(kId)->state, RequestState::DONE);
    }
}

// isMine keeps its default, so these stand for requests of other people, with or without the user
// as their helper.
model::RequestDto helped(RequestState state, bool chosen) {
    model::RequestDto r;
    r.id = kId;
    r.state = state;
    r.isChosenHelper = chosen;
    return r;
}

// Starts from the active request in before, then reads an answer about request 7. If 8 is active
// the answer leaves it alone; if 7 is active the answer decides whether it stays.
TEST(RequestStore, TheActiveRequestIsTheUsersInvolvement) {
    const struct {
        const char* name;
        std::optional<model::RequestDto> before;
        model::RequestDto answer;
        std::optional<qint64> active;
    } cases[] = {
        {"viewing a closed request of one's own keeps the one under way", own(RequestState::OPEN, 8),
         own(RequestState::DONE), 8},
        {"viewing another helper's request keeps the one under way", own(RequestState::OPEN, 8),
         helped(RequestState::OPEN, false), 8},
        {"one's own request cancelled", own(RequestState::OPEN), own(RequestState::CANCELLED), std::nullopt},
        {"one's own request published", std::nullopt, own(RequestState::OPEN), kId},
        {"chosen as its helper", std::nullopt, helped(RequestState::CHOSEN, true), kId},
        {"the trip given up", helped(RequestState::CHOSEN, true), helped(RequestState::OPEN, false), std::nullopt},
        {"the trip completed", helped(RequestState::CONFIRMED, true), helped(RequestState::DONE, true), std::nullopt},
        {"a request one only looks at", std::nullopt, helped(RequestState::OPEN, false), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RequestStore store;
        test::runTask(store.readActive(answering(c.before)));
        // Attached after the starting state is set, so only the answer under test can count.
        QSignalSpy left(&store, &RequestStore::leftActive);
        test::runTask(store.read(answering(c.answer)));
        EXPECT_EQ(store.active() ? std::optional(store.active()->id) : std::nullopt, c.active);
        // The answer itself says how the request went on: its views have nothing to ask.
        EXPECT_EQ(left.count(), 0);
    }
}

// A screen's answer about one of the user's own requests, in every state: an answer about another
// request is only looked at, so the one under way stays, unless it is the one that closed.
TEST(RequestStore, AnOwnRequestIsActiveOnlyWhileADraftOrUnderWay) {
    // Differs from kId, so the checks can tell the request under way from the one being looked at.
    constexpr qint64 kUnderWay = 3;
    const struct {
        RequestState state;
        bool kept;
    } cases[] = {
        {RequestState::DRAFT, true},
        {RequestState::OPEN, true},
        {RequestState::CHOSEN, true},
        {RequestState::CONFIRMED, true},
        {RequestState::DONE, false},
        {RequestState::EXPIRED, false},
        {RequestState::SOLVED_REMOTELY, false},
        {RequestState::CANCELLED, false},
    };
    // Uses 0 for no active request, which no request in this test has as its id.
    const auto activeId = [](const RequestStore& store) { return store.active() ? store.active()->id : 0; };
    for (const auto& c : cases) {
        SCOPED_TRACE(model::db(c.state).toStdString());
        RequestStore store;
        // With nothing under way, the answer alone decides: a draft gives 7, a finished request
        // gives 0.
        test::runTask(store.write(answering(own(c.state))));
        EXPECT_EQ(activeId(store), c.kept ? kId : 0) << "with none under way";
        // The service's own word replaces whatever was active, so 3 takes over even where 7 was
        // kept a step before.
        test::runTask(store.readActive(answering(std::optional(own(RequestState::OPEN, kUnderWay)))));
        test::runTask(store.write(answering(own(c.state))));
        EXPECT_EQ(activeId(store), kUnderWay) << "beside the one under way";
        // Now the answer is about the active request itself, so a closing state such as DONE
        // clears it and an open one keeps it.
        test::runTask(store.write(answering(own(c.state, kUnderWay))));
        EXPECT_EQ(activeId(store), c.kept ? kUnderWay : 0) << "the one under way itself";
    }
}

// Only the service's word on the active request dropping it leaves its views not knowing how it went on.
TEST(RequestStore, AnActiveReadThatNoLongerNamesTheRequestTellsItsViewsToAsk) {
    RequestStore store;
    test::runTask(store.readActive(answering(std::optional(helped(RequestState::CHOSEN, true)))));
    // Attached after the first read, so that only the second one, which names no request, is
    // counted.
    QSignalSpy left(&store, &RequestStore::leftActive);
    // The empty optional is a successful answer saying that nothing is active, not a failed call.
    test::runTask(store.readActive(answering(std::optional<model::RequestDto>())));
    ASSERT_EQ(left.count(), 1);
    EXPECT_EQ(left.first().first().toLongLong(), kId);
}

TEST(RequestStore, OnlyWatchedRequestsAreHeldAndAnEqualAnswerChangesNothing) {
    RequestStore store;
    QSignalSpy changed(&store, &RequestStore::requestChanged);
    // Nobody watches the request and the user has no part in it, so its answer is not kept and no
    // change is told.
    test::runTask(store.write(answering(helped(RequestState::OPEN, false))));
    EXPECT_EQ(store.find(kId), nullptr);
    EXPECT_EQ(changed.count(), 0);

    // Watching is counted: two calls stand for two screens, and the copy goes only when both have
    // let go.
    store.watch(kId);
    store.watch(kId);
    test::runTask(store.write(answering(helped(RequestState::OPEN, false))));
    test::runTask(store.write(answering(helped(RequestState::OPEN, false))));
    // The first answer after watching is a change, and the second is equal to it, so the count
    // stops at 1.
    EXPECT_EQ(changed.count(), 1);
    store.unwatch(kId);
    EXPECT_NE(store.find(kId), nullptr) << "another screen still shows it";
    store.unwatch(kId);
    EXPECT_EQ(store.find(kId), nullptr);
}

// Each change the store tells of, with the caller it names.
struct Changes {
    // The connection holds this object's address and has no receiver to end it. Keep the object in
    // place, and let the store emit nothing after it is gone.
    explicit Changes(RequestStore& store) {
        QObject::connect(&store, &RequestStore::requestChanged,
                         [this](qint64 id, const QObject* origin) { told.emplace_back(id, origin); });
    }
    std::vector<std::pair<qint64, const QObject*>> told;
};

TEST(RequestStore, ACallThroughTheStoreIsAppliedAndItsAnswerGoesBackToItsCaller) {
    using Send = QCoro::Task<model::RequestDto> (*)(RequestStore&, model::RequestDto, const QObject*);
    // The lambdas capture nothing and so convert to plain function pointers, which lets a write
    // and a read go through the same checks.
    const struct {
        const char* name;
        Send send;
    } cases[] = {
        {"a write", [](RequestStore& s, model::RequestDto a, const QObject* o) { return s.write(answering(a), o); }},
        {"a read", [](RequestStore& s, model::RequestDto a, const QObject* o) { return s.read(answering(a), o); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RequestStore store;
        store.watch(kId);
        Changes changes(store);
        const QObject caller;
        const model::RequestDto answer = test::runTask(c.send(store, own(RequestState::CHOSEN), &caller));
        EXPECT_EQ(answer.state, RequestState::CHOSEN);
        ASSERT_NE(store.find(kId), nullptr);
        EXPECT_EQ(store.find(kId)->state, RequestState::CHOSEN);
        // The signal names the object passed with the call, so a view can recognise a change that
        // it caused itself.
        EXPECT_EQ(changes.told, (std::vector<std::pair<qint64, const QObject*>>{{kId, &caller}}));

        // The size stays at the 1 from the call before, since the store compares the new copy with
        // the one it holds.
        test::runTask(c.send(store, own(RequestState::CHOSEN), &caller));
        EXPECT_EQ(changes.told.size(), 1u) << "the same copy again is no change";
    }
}

// The assistant's answer carries the request as the question left it.
TEST(RequestStore, AnAnswerToAQuestionAppliesTheRequestItCarries) {
    // The caller gets the whole result back, text included, while the store takes only the request
    // out of it.
    RequestStore store;
    store.watch(kId);
    model::AnswerResult result{own(RequestState::DRAFT), QStringLiteral("Проверьте клеммы")};
    const model::AnswerResult answered = test::runTask(store.write(
        RequestStore::Call<model::AnswerResult>([result]() -> QCoro::Task<model::AnswerResult> { co_return result; })));
    EXPECT_EQ(answered, result);
    ASSERT_NE(store.find(kId), nullptr);
    EXPECT_EQ(store.find(kId)->state, RequestState::DRAFT);
}

// A reload sent before a write answered read older state: its caller's load ends with it all the
// same, and the views are told to ask again.
TEST(RequestStore, AStaleReadIsAnsweredToItsCallerButNotApplied) {
    RequestStore store;
    store.watch(kId);
    Changes changes(store);
    QSignalSpy unsettled(&store, &RequestStore::unsettled);
    const QObject reader;
    const QObject writer;
    HeldCall<model::RequestDto> reload;
    // The read is sent here and stays parked, so the write below starts and is answered while the
    // read is still on its way.
    QCoro::Task<model::RequestDto> reading = store.read(reload.call(), &reader);
    test::runTask(store.write(answering(own(RequestState::CONFIRMED)), &writer));
    reload.answer(own(RequestState::CHOSEN));
    // The caller receives the CHOSEN it was sent, though the store goes on showing CONFIRMED.
    EXPECT_EQ(test::runTask(std::move(reading)).state, RequestState::CHOSEN);
    EXPECT_EQ(store.find(kId)->state, RequestState::CONFIRMED);
    // Only the writer appears, because the dropped read changed nothing and so is not told as a
    // change.
    EXPECT_EQ(changes.told, (std::vector<std::pair<qint64, const QObject*>>{{kId, &writer}}));
    EXPECT_EQ(unsettled.count(), 1);
}

TEST(RequestStore, AFailedCallChangesNothing) {
    RequestStore store;
    store.watch(kId);
    test::runTask(store.write(answering(own(RequestState::OPEN))));
    // Starts listening after OPEN is stored, so any entry would come from the failing calls.
    Changes changes(store);
    const RequestStore::Call<model::RequestDto> refused = []() -> QCoro::Task<model::RequestDto> {
        throw std::runtime_error("refused");
        // Not reached, but it makes the lambda a coroutine. The exception then travels through the
        // task to whoever awaits it, instead of leaving the call that creates the task.
        co_return model::RequestDto{};
    };
    EXPECT_THROW(test::runTask(store.write(refused)), std::runtime_error);
    EXPECT_THROW(test::runTask(store.read(refused)), std::runtime_error);
    // Both failures reach their callers, and the copy from before them is still shown.
    EXPECT_EQ(store.find(kId)->state, RequestState::OPEN);
    EXPECT_TRUE(changes.told.empty());
}

// A request made by a call is held for its caller from the answer on, until the caller lets it go.
TEST(RequestStore, ACreatedRequestIsHeldForItsCaller) {
    // No watch() is called here: create() holds the request for its caller, since the id is
    // unknown until the answer comes. One unwatch() is therefore enough to release it.
    RequestStore store;
    Changes changes(store);
    const QObject creator;
    const model::RequestDto created = test::runTask(store.create(answering(own(RequestState::DRAFT)), &creator));
    ASSERT_NE(store.find(created.id), nullptr);
    EXPECT_EQ(*store.find(created.id), created);
    // The creator is told of its own request as the origin of the change.
    EXPECT_EQ(changes.told, (std::vector<std::pair<qint64, const QObject*>>{{kId, &creator}}));
    store.unwatch(created.id);
    EXPECT_EQ(store.find(created.id), nullptr);
}

// The active request is held already: a screen that starts watching it shows it before any answer.
TEST(RequestStore, AWatcherOfTheActiveRequestFindsItAtOnce) {
    RequestStore store;
    test::runTask(store.readActive(answering(std::optional(own(RequestState::DRAFT)))));
    // No answer arrives between this and the check, so the copy found can only be the one kept as
    // the active request.
    store.watch(kId);
    ASSERT_NE(store.find(kId), nullptr);
    EXPECT_EQ(*store.find(kId), own(RequestState::DRAFT));
    // Watching alone sends no call: find() gives null for request 8, and a screen must be ready
    // for that until an answer comes.
    store.watch(8);
    EXPECT_EQ(store.find(8), nullptr) << "nothing is known of another request";
}

}  // namespace
}  // namespace velmora::data
