#include "data/RequestStore.h"

#include "support/QtPrinters.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace velmora::data {
namespace {

using model::RequestState;

constexpr qint64 kId = 7;

model::RequestDto own(RequestState state, qint64 id = kId) {
    model::RequestDto r;
    r.id = id;
    r.state = state;
    r.isMine = true;
    return r;
}

// Calls about request 7, each sent and answered at a step of its own. A read's answer is judged by
// when it was sent; a write's by nothing.
struct Call {
    bool write;
    bool ofActive;  // the repository's read of the user's active request
    std::optional<RequestState> answer;
};

struct Step {
    bool answered;  // else sent
    char call;
};

struct Ordering {
    const char* name;
    std::map<char, Call> calls;
    std::vector<Step> steps;
    std::optional<RequestState> shown;
};

Step sent(char call) { return {false, call}; }
Step answered(char call) { return {true, call}; }

const Call kRead{false, false, RequestState::CHOSEN};
const Call kWrite{true, false, RequestState::CONFIRMED};

TEST(RequestStore, AnswersAboutARequestAreAppliedByTheFreshnessRule) {
    const Ordering cases[] = {
        {"a write, then a reload sent after it and answered first",
         {{'w', kWrite}, {'r', kRead}},
         {sent('w'), sent('r'), answered('r'), answered('w')},
         RequestState::CONFIRMED},
        {"a reload, then a write answered before it",
         {{'r', kRead}, {'w', kWrite}},
         {sent('r'), sent('w'), answered('w'), answered('r')},
         RequestState::CONFIRMED},
        {"a reload answered before a later write",
         {{'r', kRead}, {'w', kWrite}},
         {sent('r'), answered('r'), sent('w'), answered('w')},
         RequestState::CONFIRMED},
        {"two writes: the last to arrive is shown",
         {{'a', {true, false, RequestState::CHOSEN}}, {'b', kWrite}},
         {sent('a'), sent('b'), answered('b'), answered('a')},
         RequestState::CHOSEN},
        {"an event's reload sent while a write is on its way",
         {{'w', kWrite}, {'e', kRead}},
         {sent('w'), sent('e'), answered('w'), answered('e')},
         RequestState::CONFIRMED},
        {"a stream reopened: the reload from before the cut answers last",
         {{'c', {false, false, RequestState::OPEN}}, {'o', kRead}},
         {sent('c'), sent('o'), answered('o'), answered('c')},
         RequestState::CHOSEN},
        {"two reloads answered in order: the later one still applies",
         {{'a', {false, false, RequestState::OPEN}}, {'b', kRead}},
         {sent('a'), sent('b'), answered('a'), answered('b')},
         RequestState::CHOSEN},
        {"the active request's refresh, sent before a write, answers last",
         {{'a', {false, true, RequestState::OPEN}}, {'w', kWrite}},
         {sent('a'), sent('w'), answered('w'), answered('a')},
         RequestState::CONFIRMED},
        {"the active request's refresh, sent before a write, says there is none",
         {{'a', {false, true, std::nullopt}}, {'w', kWrite}},
         {sent('a'), sent('w'), answered('w'), answered('a')},
         RequestState::CONFIRMED},
    };
    for (const Ordering& c : cases) {
        SCOPED_TRACE(c.name);
        RequestStore store;
        store.watch(kId);
        std::map<char, quint64> sentAt;
        for (const Step& step : c.steps) {
            const Call& call = c.calls.at(step.call);
            if (!step.answered) {
                sentAt[step.call] = store.sendRead();
                continue;
            }
            const std::optional<model::RequestDto> answer =
                call.answer ? std::optional(own(*call.answer)) : std::nullopt;
            if (call.ofActive)
                store.applyActiveRead(sentAt[step.call], answer);
            else if (call.write)
                store.applyWrite(*answer);
            else
                store.applyRead(sentAt[step.call], *answer);
        }
        ASSERT_NE(store.find(kId), nullptr);
        EXPECT_EQ(store.find(kId)->state, c.shown);
        ASSERT_TRUE(store.active().has_value()) << "an own request under way is the active one";
        EXPECT_EQ(store.active()->state, c.shown);
    }
}

model::RequestDto helped(RequestState state, bool chosen) {
    model::RequestDto r;
    r.id = kId;
    r.state = state;
    r.isChosenHelper = chosen;
    return r;
}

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
        store.applyActiveRead(store.sendRead(), c.before);
        QSignalSpy left(&store, &RequestStore::leftActive);
        const quint64 sent = store.sendRead();
        store.applyRead(sent, c.answer);
        EXPECT_EQ(store.active() ? std::optional(store.active()->id) : std::nullopt, c.active);
        // The answer itself says how the request went on: its views have nothing to ask.
        EXPECT_EQ(left.count(), 0);
    }
}

// Only the service's word on the active request dropping it leaves its views not knowing how it went on.
TEST(RequestStore, AnActiveReadThatNoLongerNamesTheRequestTellsItsViewsToAsk) {
    RequestStore store;
    store.applyActiveRead(store.sendRead(), helped(RequestState::CHOSEN, true));
    QSignalSpy left(&store, &RequestStore::leftActive);
    store.applyActiveRead(store.sendRead(), std::nullopt);
    ASSERT_EQ(left.count(), 1);
    EXPECT_EQ(left.first().first().toLongLong(), kId);
}

TEST(RequestStore, OnlyWatchedRequestsAreHeldAndAnEqualAnswerChangesNothing) {
    RequestStore store;
    QSignalSpy changed(&store, &RequestStore::requestChanged);
    store.applyWrite(helped(RequestState::OPEN, false));
    EXPECT_EQ(store.find(kId), nullptr);
    EXPECT_EQ(changed.count(), 0);

    store.watch(kId);
    store.watch(kId);
    store.applyWrite(helped(RequestState::OPEN, false));
    store.applyWrite(helped(RequestState::OPEN, false));
    EXPECT_EQ(changed.count(), 1);
    store.unwatch(kId);
    EXPECT_NE(store.find(kId), nullptr) << "another screen still shows it";
    store.unwatch(kId);
    EXPECT_EQ(store.find(kId), nullptr);
}

}  // namespace
}  // namespace velmora::data
