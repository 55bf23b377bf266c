/*
 * Drives the screen on which a helper sees one request, from the first load through responding,
 * the trip, the meeting code and photos to completion and review. Tests put routes on a fake
 * service, open a HelperRequestScreenModel on the harness's repository, act through the model or
 * emit repository events, and pump the event loop until a condition holds. They look at both ends:
 * what the screen shows and which calls the service recorded. Much of it is about order, that is,
 * which answer wins when reloads, events and the helper's own actions overlap. A route has to be
 * set before the call it answers arrives.
 */
#include "ui/screens/helper/HelperRequestScreenModel.h"

#include <gtest/gtest.h>

#include <velmora/BuildConfig.h>
#include <QSignalSpy>

#include <tuple>

#include "qml/RecordingNavigation.h"
#include "strings/Strings.h"
#include "support/ActiveRequest.h"
#include "support/AnsweredCall.h"
#include "support/EventLoop.h"
#include "support/QtPrinters.h"
#include "support/RunTask.h"
#include "support/ScreenHarness.h"
#include "support/SideBySide.h"

namespace velmora::ui::screens {
namespace {

using model::RequestState;
using model::ResponseStatus;
using test::Answer;
using namespace Qt::StringLiterals;

// The routes and counts below spell this id out as 42 in their paths, so a change here has to be
// made there too.
constexpr qint64 kId = 42;

model::RequestDto card(RequestState state = RequestState::OPEN) {
    model::RequestDto r = test::RepoHarness::request(kId, state);
    r.point = {55.7522, 37.6156};
    return r;
}

// Sets both the flag and the helper's own response, so that the two agree. The flag is what opens
// the trip block and the conversation; opening a screen on such a request also makes it the
// repository's active one.
model::RequestDto chosenCard(RequestState state = RequestState::CHOSEN) {
    model::RequestDto r = card(state);
    r.isChosenHelper = true;
    r.myResponse = model::ResponseDto{.status = ResponseStatus::CHOSEN};
    return r;
}

Answer answer(const model::RequestDto& r) { return Answer::json(200, model::encode(r)); }

// The message is pasted into the JSON as it is, so it must not contain quotes or backslashes.
Answer refusal(int status, const char* message) {
    return Answer::json(status, QByteArray(R"({"error":"bad","message":")") + message + "\"}");
}

// Tests enter through open() to watch a load happen, or through shown() to start from a loaded
// card. count() and last() read what the service recorded, and settle() comes before a check that
// a call did not go out, because such a check means nothing while calls are still on their way.
class HelperRequestScreenModelTest : public ::testing::Test, protected test::ScreenHarness {
protected:
    // Returns before the card has arrived. The id goes in ahead of the repository, so that the
    // load which follows knows its request.
    std::unique_ptr<HelperRequestScreenModel> open() {
        auto screen = std::make_unique<HelperRequestScreenModel>();
        screen->setRequestId(kId);
        screen->setRepo(&repo);
        return screen;
    }

    // Replaces the card's route, and that route also answers later reloads until a test sets
    // another. The wait uses EXPECT, because ASSERT cannot leave a function that returns a value;
    // after a timeout the caller therefore gets a screen that is not loaded.
    std::unique_ptr<HelperRequestScreenModel> shown(const model::RequestDto& r) {
        service.route("GET", "/api/requests/42/card", answer(r));
        auto screen = open();
        EXPECT_TRUE(test::runUntil([&] { return screen->loaded(); }));
        return screen;
    }

    // Counts from the start of the test, not from the last step, so tests that loop or reload take
    // a count beforehand and compare the difference. The path is compared without its query.
    qsizetype count(const QByteArray& method, const QByteArray& path) const {
        qsizetype n = 0;
        for (const auto& request : service.requests())
            n += request.method == method && request.path() == path;
        return n;
    }

    // Searches from the newest request back. The result is null when nothing matched, so callers
    // dereference it only after they have waited for the call, and it points into the service's
    // own list, so it is read before further calls are made.
    const test::RecordedRequest* last(const QByteArray& method, const QByteArray& path) const {
        for (auto it = service.requests().crbegin(); it != service.requests().crend(); ++it) {
            if (it->method == method && it->path() == path)
                return &*it;
        }
        return nullptr;
    }

    // locate() takes the position just queued, and the repository passes it on to an open screen.
    void setPosition(model::LatLon p) {
        platform.positions << p;
        test::runTask(repo.locate());
    }

    // Lets calls started now reach the fake service and be answered.
    // Every call the screen started has been answered (the events stream aside) and what the answers
    // queued has run: a call that should not have gone out has reached the service by now.
    void settle() {
        // A failed ASSERT leaves only this helper, not the test that called it: the test goes on
        // and may report further failures that follow from the first.
        ASSERT_TRUE(test::runUntil([&] { return replies.noneOnTheirWay(); }));
        test::runQueued();
    }
};

TEST_F(HelperRequestScreenModelTest, ShowsNothingButLoadingUntilTheCardArrives) {
    // The delay leaves a stretch in which neither the card nor a failure is there, and both flags
    // have to be false in it.
    service.route("GET", "/api/requests/42/card", answer(card()).delayed(100));
    auto screen = open();
    EXPECT_FALSE(screen->loaded());
    EXPECT_FALSE(screen->loadFailed());
    ASSERT_TRUE(test::runUntil([&] { return screen->loaded(); }));
    EXPECT_EQ(screen->request()->id, kId);
    EXPECT_EQ(screen->card().phase, HelperPhase::Respond);
}

// Another view of the request (the one this screen replaces, say) holds it already: the card's
// answer is that very copy, and the screen shows it all the same.
TEST_F(HelperRequestScreenModelTest, ACardAnsweringTheCopyAlreadyHeldShowsIt) {
    data::RequestStore& store = repo.requests();
    // Watching the id makes the store hold the copy that the read brings, before the screen
    // exists. The screen's own load then changes nothing in the store, so it cannot rely on a
    // change to learn that its card has come.
    store.watch(kId);
    test::runTask(store.read(test::answering(card())));
    service.route("GET", "/api/requests/42/card", answer(card()));
    auto screen = open();
    // Waits for the answer instead of for loaded(), since loaded() is what is being checked: a
    // screen that missed the answer fails at once below and not by a timeout.
    ASSERT_TRUE(test::runUntil([&] { return replies.finished("/api/requests/42/card") > 0; }));
    test::runQueued();
    EXPECT_TRUE(screen->loaded());
    EXPECT_FALSE(screen->loading());
    EXPECT_EQ(screen->card().phase, HelperPhase::Respond);
    store.unwatch(kId);
}

TEST_F(HelperRequestScreenModelTest, FailedFirstLoadShowsItsErrorAndRetries) {
    service.route("GET", "/api/requests/42/card", refusal(404, "Заявка не найдена"));
    auto screen = open();
    ASSERT_TRUE(test::runUntil([&] { return screen->loadFailed(); }));
    EXPECT_FALSE(screen->loaded());
    EXPECT_EQ(screen->error(), "Заявка не найдена");

    service.route("GET", "/api/requests/42/card", answer(card()));
    // The failure goes and loading begins within retry() itself, before the event loop turns; the
    // error text is checked only after the load has succeeded.
    screen->retry();
    EXPECT_FALSE(screen->loadFailed());
    EXPECT_TRUE(screen->loading()) << "the retry shows that it runs";
    ASSERT_TRUE(test::runUntil([&] { return screen->loaded(); }));
    EXPECT_FALSE(screen->loading());
    EXPECT_EQ(screen->error(), "");
}

TEST_F(HelperRequestScreenModelTest, AReloadAfterAFailedFirstLoadShowsTheRequestWithoutTheFailurePanel) {
    service.route("GET", "/api/requests/42/card", refusal(503, "Сервис занят"));
    auto screen = open();
    ASSERT_TRUE(test::runUntil([&] { return screen->loadFailed(); }));

    service.route("GET", "/api/requests/42/card", answer(card()));
    // Here nobody presses retry: an event starts the reload. Its success has to clear the failed
    // state of the first load as well, or the panel would stand over a request that is there.
    model::SseEventDto updated;
    updated.type = QStringLiteral("request.updated");
    updated.requestId = kId;
    Q_EMIT repo.eventReceived(updated);
    ASSERT_TRUE(test::runUntil([&] { return screen->loaded(); }));
    EXPECT_FALSE(screen->loadFailed());
}

TEST_F(HelperRequestScreenModelTest, ConfirmedCancelTripGoesOutWhileACodeConfirmationHangs) {
    // A route that stays silent keeps the confirmation on its way for the whole test, so a
    // cancellation that waited its turn behind it would never reach the service.
    service.route("POST", "/api/requests/42/confirm-code", Answer::silence());
    model::RequestDto reopened = card();
    reopened.myResponse = model::ResponseDto{.status = ResponseStatus::WITHDRAWN};
    service.route("DELETE", "/api/requests/42/responses/mine", answer(reopened));
    auto screen = shown(chosenCard());
    screen->editCode(QStringLiteral("1234"));
    screen->confirmCode();
    ASSERT_TRUE(test::runUntil([&] { return count("POST", "/api/requests/42/confirm-code") == 1; }));
    // cancelTrip() closes the question at once, without waiting for the service. The block changes
    // only with the answer, whose withdrawn response on an open request leads back to Respond.
    screen->cancelTripQuestion()->ask();
    screen->cancelTrip();
    EXPECT_FALSE(screen->cancelTripQuestion()->asked());
    ASSERT_TRUE(test::runUntil([&] { return screen->card().phase == HelperPhase::Respond; }));
    EXPECT_EQ(count("DELETE", "/api/requests/42/responses/mine"), 1);
}

TEST_F(HelperRequestScreenModelTest, EveryActionGoesOutWhileAnotherIsOnItsWay) {
    using Action = test::ScreenAction<HelperRequestScreenModel>;
    // The photo action takes one picture from this queue each time it runs, and it runs in many
    // pairs; an empty queue would look like a dropped upload.
    platform.photos = QList<platform::PickedPhoto>(64, QByteArray("jpeg"));
    // Each action names the call by which it is recognised at the service. With silent routes the
    // first action of a pair stays unanswered while the second is tried, and pairsDropped lists
    // the pairs in which one did not go out. Withdrawing and cancelling the trip share one call,
    // though they start from different methods.
    const QList<Action> actions = {
        {"respond", "POST", "/api/requests/42/responses", [](auto& s) { s.respond(); }, true},
        {"withdraw", "DELETE", "/api/requests/42/responses/mine", [](auto& s) { s.withdraw(); }},
        {"confirm", "POST", "/api/requests/42/confirm-code",
         [](auto& s) {
             // Four digits are needed, as a shorter code would not be sent at all.
             s.editCode(QStringLiteral("1234"));
             s.confirmCode();
         }},
        {"cancel trip", "DELETE", "/api/requests/42/responses/mine",
         [](auto& s) {
             s.cancelTripQuestion()->ask();
             s.cancelTrip();
         }},
        {"photo", "POST", "/api/requests/42/photos", [](auto& s) { s.addPhotoBefore(); }},
        {"complete", "POST", "/api/requests/42/complete", [](auto& s) { s.complete(Completion::Helped); }},
        {"review", "POST", "/api/requests/42/reviews", [](auto& s) { s.review(5, QVariant()); }, true},
    };
    for (const Action& action : actions)
        service.route(action.method, action.path, Answer::silence());
    // Gives a new screen on the chosen helper's card whenever it is called, so what one pair left
    // on its way does not stay with the next.
    const std::function<std::unique_ptr<HelperRequestScreenModel>()> enter = [this] { return shown(chosenCard()); };
    EXPECT_EQ(test::pairsDropped(service, enter, actions), QStringList());
}

// The id decides, not the type: even the unknown "anything.else" reloads when it names 42, while a
// familiar type naming 43 or an event with no id does not. The exception is the event of a newly
// opened stream, which has a test of its own further down.
TEST_F(HelperRequestScreenModelTest, ReloadsOnEveryEventNamingThisRequestOnly) {
    auto screen = shown(card());
    const struct {
        const char* type;
        std::optional<qint64> requestId;
        bool reloads;
    } cases[] = {
        {"request.updated", kId, true},
        {"response.status", kId, true},
        {"track.point", kId, true},
        {"message.new", kId, true},
        {"anything.else", kId, true},
        {"request.updated", 43, false},
        {"dispatch.new", std::nullopt, false},
    };
    for (const auto& c : cases) {
        const qsizetype before = count("GET", "/api/requests/42/card");
        Q_EMIT repo.eventReceived({.type = QString::fromLatin1(c.type), .requestId = c.requestId});
        settle();
        EXPECT_EQ(count("GET", "/api/requests/42/card") - before, c.reloads ? 1 : 0) << c.type;
    }
    // An event equal to the one before still reloads.
    const qsizetype before = count("GET", "/api/requests/42/card");
    // Two events in a row give exactly two reloads: the first starts one, and the second, coming
    // while that is out, leaves one more to follow.
    for (int i = 0; i < 2; ++i)
        Q_EMIT repo.eventReceived({.type = QStringLiteral("request.updated"), .requestId = kId});
    settle();
    EXPECT_EQ(count("GET", "/api/requests/42/card") - before, 2);
}

// An event about the request comes while the helper's action is on its way; its reload starts later
// but answers first, with the state from before the action. The action's own answer is the newer
// one, and the screen shows it.
TEST_F(HelperRequestScreenModelTest, AnActionsAnswerIsShownAfterAnEventsReloadThatAnsweredFirst) {
    // These are the answers the actions give. Each differs from the state before it in a field of
    // the request, so comparing whole requests shows which of the two answers the screen holds.
    model::RequestDto responded = card();
    responded.myResponse = model::ResponseDto{.status = ResponseStatus::PENDING};
    model::RequestDto met = chosenCard(RequestState::CONFIRMED);
    model::RequestDto completed = met;
    completed.completedByMe = true;
    const struct {
        const char* name;
        model::RequestDto before;
        std::function<void(HelperRequestScreenModel&)> act;
        QByteArray path;
        model::RequestDto after;
    } cases[] = {
        {"respond", card(), [](auto& s) { s.respond(); }, "/api/requests/42/responses", responded},
        {"confirm the code", chosenCard(),
         [](auto& s) {
             s.editCode(QStringLiteral("1234"));
             s.confirmCode();
         },
         "/api/requests/42/confirm-code", met},
        {"complete", met, [](auto& s) { s.complete(Completion::Helped); }, "/api/requests/42/complete", completed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = shown(c.before);
        ASSERT_TRUE(screen->request() == c.before);
        // The action's answer is held back by 300 while the reload is answered at once; that is
        // how the call that started later comes in first.
        service.route("POST", c.path, answer(c.after).delayed(300));
        c.act(*screen);
        ASSERT_TRUE(test::runUntil([&] { return count("POST", c.path) > 0; }));
        const qsizetype reloads = count("GET", "/api/requests/42/card");
        Q_EMIT repo.eventReceived({.type = QStringLiteral("response.status"), .requestId = kId});
        // The reload must have reached the service while the route still gives the state from
        // before the action. If the route changed earlier, the reload would already carry the new
        // state and the test would pass whatever the order.
        ASSERT_TRUE(test::runUntil([&] { return count("GET", "/api/requests/42/card") > reloads; }));
        // From now on the service reads what it wrote.
        service.route("GET", "/api/requests/42/card", answer(c.after));
        ASSERT_TRUE(test::runUntil([&] { return screen->request() == c.after; }));
        // A second look after everything has been answered, to catch an older state that replaces
        // the right one late.
        settle();
        EXPECT_EQ(screen->request(), c.after);
    }
}

// A burst of events naming the request costs one reload in flight and one more behind it.
TEST_F(HelperRequestScreenModelTest, ABurstOfEventsCostsAFewReloads) {
    auto screen = shown(card());
    model::RequestDto updated = card();
    updated.description = QStringLiteral("Уже на месте");
    // The delay of 100 keeps the first reload out while the rest of the burst comes in. Of 50
    // events the first starts a reload and the other 49 share one more, which makes before + 2;
    // the repeated count after settle() shows that no third one trails behind.
    service.route("GET", "/api/requests/42/card", answer(updated).delayed(100));
    const qsizetype before = count("GET", "/api/requests/42/card");
    for (int i = 0; i < 50; ++i)
        Q_EMIT repo.eventReceived({.type = QStringLiteral("request.updated"), .requestId = kId});
    ASSERT_TRUE(test::runUntil([&] { return count("GET", "/api/requests/42/card") == before + 2; }));
    ASSERT_TRUE(test::runUntil([&] { return screen->request() == updated; }));
    settle();
    EXPECT_EQ(count("GET", "/api/requests/42/card"), before + 2);
}

// While the helper is the chosen one, the request is the user's active request: the repository's
// refresh brings it on the events that call for one, and the screen asks nothing itself.
TEST_F(HelperRequestScreenModelTest, TheActiveRequestsRefreshKeepsAChosenHelpersViewCurrent) {
    auto screen = shown(chosenCard());
    // Opening the screen on a chosen helper's card is what made the request active in the
    // repository; the rest of the test depends on it.
    ASSERT_EQ(repo.active(), chosenCard());
    const qsizetype before = count("GET", "/api/requests/42/card");
    model::RequestDto met = chosenCard(RequestState::CONFIRMED);
    service.route("GET", "/api/requests/active", answer(met));
    Q_EMIT repo.eventReceived({.type = QStringLiteral("request.updated"), .requestId = kId});
    // The refresh reads /api/requests/active, not the card, and the screen picks up its result
    // through the repository. A card reload on top of it would ask for the same request twice,
    // hence the unchanged count at the end.
    test::runTask(repo.refreshActive());
    EXPECT_EQ(screen->request(), met);
    settle();
    EXPECT_EQ(count("GET", "/api/requests/42/card"), before);
}

// The cancel-trip question belongs to a trip not yet met: it closes when the request moves on.
TEST_F(HelperRequestScreenModelTest, TheCancelTripQuestionClosesWithItsBlock) {
    model::RequestDto unchosen = card();
    unchosen.myResponse = model::ResponseDto{.status = ResponseStatus::REJECTED};
    const struct {
        const char* name;
        model::RequestDto next;
        bool stays;
    } cases[] = {
        {"the code confirmed", chosenCard(RequestState::CONFIRMED), false},
        {"the driver withdrew the choice", unchosen, false},
        {"the request cancelled", chosenCard(RequestState::CANCELLED), false},
        {"nothing the block shows changed", chosenCard(), true},
    };
    // The last case answers with an equal request, so the question must survive a reload that
    // brings nothing new; closing it on every answer would take it away from under the helper's
    // finger.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = shown(chosenCard());
        screen->cancelTripQuestion()->ask();
        service.route("GET", "/api/requests/42/card", answer(c.next));
        Q_EMIT repo.eventReceived({.type = QStringLiteral("response.status"), .requestId = kId});
        ASSERT_TRUE(test::runUntil([&] { return screen->request() == c.next; }));
        // In the last case the condition above holds before the reload has even started, so only
        // settle() makes sure that it has come and gone.
        settle();
        EXPECT_EQ(screen->cancelTripQuestion()->asked(), c.stays);
    }
}

TEST_F(HelperRequestScreenModelTest, LatestEventNamingTheRequestCountsOnEntry) {
    // The event arrives before the screen is opened, and the repository keeps the latest one in
    // events(). Waiting for that value fixes the order: first the event, then the entry.
    service.route("GET", "/api/events",
                  Answer::eventStream().event(R"({"type":"track.point","requestId":42})").keepOpen());
    service.route("GET", "/api/knowledge", Answer(500));
    test::runTask(repo.afterLogin());
    ASSERT_TRUE(test::runUntil([&] { return repo.events().has_value(); }));
    auto screen = shown(card());
    settle();
    // One load on entry and one reload for the event that was already there.
    EXPECT_EQ(count("GET", "/api/requests/42/card"), 2);
}

// What changed while the events stream was down was never announced: a new stream is the only sign.
TEST_F(HelperRequestScreenModelTest, ReloadsWhenTheEventsStreamOpensAgain) {
    auto screen = shown(card());
    const qsizetype before = count("GET", "/api/requests/42/card");
    // This event names no request and would be passed over by its id; its type alone makes the
    // screen read the card again.
    Q_EMIT repo.eventReceived({.type = QStringLiteral("connected")});
    settle();
    EXPECT_EQ(count("GET", "/api/requests/42/card") - before, 1);
}

TEST_F(HelperRequestScreenModelTest, AStreamOpenedBeforeEntryLoadsOnlyOnce) {
    service.route("GET", "/api/events", Answer::eventStream().event(R"({"type":"connected"})").keepOpen());
    service.route("GET", "/api/knowledge", Answer(500));
    test::runTask(repo.afterLogin());
    ASSERT_TRUE(test::runUntil([&] { return repo.events().has_value(); }));
    auto screen = shown(card());
    // Unlike an event that names the request, an opening from before the entry calls for nothing
    // more: the load on entry is later than the stream and has seen whatever changed before it.
    settle();
    EXPECT_EQ(count("GET", "/api/requests/42/card"), 1);
}

TEST_F(HelperRequestScreenModelTest, OlderAnswerArrivingLastIsNeverShown) {
    model::RequestDto older = card();
    older.description = QStringLiteral("старый ответ");
    model::RequestDto newer = card();
    newer.description = QStringLiteral("новый ответ");
    // Queued answers are handed out in the order in which requests arrive, so the first load gets
    // the older text with a delay of 300 and the reload gets the newer one at once.
    service.enqueue(answer(older).delayed(300));
    service.enqueue(answer(newer));
    auto screen = open();
    // The event comes while the first load is still out, and its reload does not wait for that
    // load. Without the overlap the older answer could not come in last.
    Q_EMIT repo.eventReceived({.type = QStringLiteral("request.updated"), .requestId = kId});
    ASSERT_TRUE(test::runUntil([&] { return screen->loaded(); }));
    EXPECT_EQ(screen->request()->description, "новый ответ");
    ASSERT_TRUE(test::runUntil([&] { return replies.finished("/api/requests/42/card") == 2; }));  // the older too
    EXPECT_EQ(service.requests().size(), 2);
    EXPECT_EQ(screen->request()->description, "новый ответ");
}

// A request of the user's own belongs on the requester's screen, which takes the place of this
// one. The reload after the event says isMine again, and the recorded navigation must still hold a
// single entry; with isMine false it stays empty.
TEST_F(HelperRequestScreenModelTest, OwnRequestHandsOverToTheRequestersViewOnce) {
    for (const bool mine : {true, false}) {
        model::RequestDto r = card();
        r.isMine = mine;
        service.route("GET", "/api/requests/42/card", answer(r));
        HelperRequestScreenModel screen;
        test::RecordingNavigation nav;
        // The navigation is in place before the repository, because the first card may already ask
        // for the handover.
        screen.setNav(&nav);
        screen.setRequestId(kId);
        screen.setRepo(&repo);
        ASSERT_TRUE(test::runUntil([&] { return screen.loaded(); }));
        Q_EMIT repo.eventReceived({.type = QStringLiteral("request.updated"), .requestId = kId});
        settle();
        EXPECT_EQ(nav.asked(), mine ? QStringList{"request 42 InPlace"} : QStringList()) << "mine: " << mine;
    }
}

// The comment is trimmed for sending only. One that holds nothing but white space, including the
// wide space U+3000, leaves the key out and the body is "{}", the same as for no comment; the
// field on the screen keeps what was typed.
TEST_F(HelperRequestScreenModelTest, RespondSendsTheTrimmedCommentStoresTheAnswerAndRefreshesTheInbox) {
    const struct {
        QString comment;
        QByteArray body;
    } cases[] = {
        {QStringLiteral("  Есть провода \n"), R"({"comment":"Есть провода"})"},
        {QStringLiteral(" \t\u3000"), "{}"},
        {QString(), "{}"},
    };
    for (const auto& c : cases) {
        model::RequestDto pending = card();
        pending.myResponse = model::ResponseDto{.status = ResponseStatus::PENDING};
        service.route("POST", "/api/requests/42/responses", answer(pending));
        auto screen = shown(card());
        const qsizetype inboxBefore = count("GET", "/api/inbox");
        screen->setComment(c.comment);
        screen->respond();
        screen->respond();  // a double tap sends once
        // pending() is empty once the response has been answered, and the inbox read comes as a
        // consequence of it, so both are waited for before the body and the phase are read.
        ASSERT_TRUE(
            test::runUntil([&] { return screen->pending().isEmpty() && count("GET", "/api/inbox") > inboxBefore; }));
        EXPECT_EQ(last("POST", "/api/requests/42/responses")->body, c.body);
        EXPECT_EQ(screen->card().phase, HelperPhase::Pending);
        EXPECT_EQ(screen->comment(), c.comment) << "the comment is kept";
    }
    // Three cases with two taps each would make six calls if the second tap counted.
    EXPECT_EQ(count("POST", "/api/requests/42/responses"), 3);
}

// What the helper typed (the response's comment, a meet code partly typed, the review) waits for their
// return to the request, however the screen was left, and belongs to that request alone; a review once
// sent is not there again.
TEST_F(HelperRequestScreenModelTest, WhatTheHelperTypedIsThereAgainOnReturnToTheRequest) {
    model::RequestDto done = chosenCard(RequestState::DONE);
    // The tuple holds copies, so it can outlive the screen it was read from, as it does with the
    // temporary screen at the end.
    const auto typed = [](const HelperRequestScreenModel& screen) {
        return std::tuple(screen.comment(), screen.code(), screen.reviewForm()->score(),
                          screen.reviewForm()->comment());
    };
    auto screen = shown(done);
    screen->setComment(u"Буду через 10 минут"_s);
    screen->editCode(u"12"_s);
    screen->reviewForm()->setScore(3);
    screen->reviewForm()->setComment(u"Спасибо"_s);
    // Destroys the screen, so whatever comes back later must have been kept outside it.
    screen.reset();

    model::RequestDto other = done;
    other.id = kId + 1;
    service.route("GET", "/api/requests/43/card", answer(other));
    auto elsewhere = std::make_unique<HelperRequestScreenModel>();
    elsewhere->setRequestId(other.id);
    elsewhere->setRepo(&repo);
    // The other request starts with empty texts and the score 5, which is the form's default.
    // There is no wait for its card: what was typed is looked up by id and does not depend on the
    // load.
    EXPECT_EQ(typed(*elsewhere), std::tuple(QString(), QString(), 5, QString()));
    elsewhere.reset();

    screen = shown(done);
    EXPECT_EQ(typed(*screen), std::tuple(u"Буду через 10 минут"_s, u"12"_s, 3, u"Спасибо"_s));
    done.myReviewGiven = true;
    service.route("POST", "/api/requests/42/reviews", answer(done));
    screen->review(3, u"Спасибо"_s);
    ASSERT_TRUE(test::runUntil([&] { return screen->request()->myReviewGiven; }));
    screen.reset();
    // Sending the review clears the score and text of the review only. The comment and the partly
    // typed code were not part of that call and are still there.
    EXPECT_EQ(typed(*shown(done)), std::tuple(u"Буду через 10 минут"_s, u"12"_s, 5, QString()));
}

TEST_F(HelperRequestScreenModelTest, FailedRespondShowsTheMessageAndSkipsTheInbox) {
    service.route("POST", "/api/requests/42/responses", refusal(409, "Вы уже откликнулись"));
    auto screen = shown(card());
    screen->respond();
    ASSERT_TRUE(test::runUntil([&] { return !screen->error().isEmpty(); }));
    EXPECT_EQ(screen->error(), "Вы уже откликнулись");
    // The inbox is read again only after a response that went through; a refused one changes
    // nothing in it.
    EXPECT_EQ(count("GET", "/api/inbox"), 0);
    EXPECT_EQ(screen->card().phase, HelperPhase::Respond);

    // The message stays past another action's success and as the next response starts; that
    // response's success takes it back, since it would read as a failure after a success.
    service.route("POST", "/api/requests/42/photos",
                  Answer::json(200, R"({"id":5,"kind":"before","url":"https://cdn.example/5.jpg"})"));
    platform.photos = {QByteArray("jpeg")};
    screen->addPhotoBefore();
    // Waits for running() to reach 0, not just for the upload to arrive: only after its answer
    // could a photo's success have cleared a message that belongs to the response.
    ASSERT_TRUE(
        test::runUntil([&] { return count("POST", "/api/requests/42/photos") == 1 && screen->running() == 0; }));
    EXPECT_EQ(screen->error(), "Вы уже откликнулись");
    model::RequestDto pending = card();
    pending.myResponse = model::ResponseDto{.status = ResponseStatus::PENDING};
    service.route("POST", "/api/requests/42/responses", answer(pending));
    screen->respond();
    EXPECT_EQ(screen->error(), "Вы уже откликнулись") << "not cleared as the next call starts";
    ASSERT_TRUE(test::runUntil([&] { return screen->card().phase == HelperPhase::Pending; }));
    // The card may change a moment before the message goes, so this is a wait and not a plain
    // check.
    EXPECT_TRUE(test::runUntil([&] { return screen->error().isEmpty(); })) << "the response went";
}

// Two conditions have to hold together: the viewer is the chosen helper, and the state is CHOSEN
// or CONFIRMED. "not chosen" fails on the first with the right state, "done" and "cancelled" on
// the second with the right helper.
TEST_F(HelperRequestScreenModelTest, TrackPointIsPostedOncePerKeyOnlyForTheChosenHelperOfAnActiveRequest) {
    const struct {
        const char* name;
        model::RequestDto request;
        bool posts;
    } cases[] = {
        {"chosen", chosenCard(RequestState::CHOSEN), true}, {"confirmed", chosenCard(RequestState::CONFIRMED), true},
        {"done", chosenCard(RequestState::DONE), false},    {"cancelled", chosenCard(RequestState::CANCELLED), false},
        {"not chosen", card(RequestState::CHOSEN), false},  {"open, pending", card(RequestState::OPEN), false},
    };
    service.route("POST", "/api/requests/42/track", Answer(204));
    // The position is known before the screens open, so entering alone is enough to post a point;
    // no movement is needed.
    setPosition({55.75, 37.61});
    for (const auto& c : cases) {
        const qsizetype before = count("POST", "/api/requests/42/track");
        auto screen = shown(c.request);
        settle();
        EXPECT_EQ(count("POST", "/api/requests/42/track") - before, c.posts ? 1 : 0) << c.name;
        // The same key again (a reload answering the same request) posts nothing more.
        Q_EMIT repo.eventReceived({.type = QStringLiteral("request.updated"), .requestId = kId});
        settle();
        EXPECT_EQ(count("POST", "/api/requests/42/track") - before, c.posts ? 1 : 0) << c.name;
    }
}

// The service refuses the points, and the screen neither shows an error nor sends the same point
// again. A helper on the road could do nothing about it, and the next position brings a new point
// anyway.
TEST_F(HelperRequestScreenModelTest, EveryNewPositionPostsOnePointAndFailuresStaySilent) {
    service.route("POST", "/api/requests/42/track", refusal(500, "сбой"));
    auto screen = shown(chosenCard());
    settle();
    EXPECT_EQ(count("POST", "/api/requests/42/track"), 0) << "no position known yet";
    // Three positions, of which the second repeats the first, give two posts. The last body shows
    // that the latest position was sent and not the one before it.
    for (const model::LatLon p :
         {model::LatLon{55.7530, 37.6160}, model::LatLon{55.7530, 37.6160}, model::LatLon{55.7528, 37.6158}}) {
        setPosition(p);  // the same position twice is no new key
        settle();
    }
    ASSERT_EQ(count("POST", "/api/requests/42/track"), 2);
    EXPECT_EQ(last("POST", "/api/requests/42/track")->body, R"({"lat":55.7528,"lon":37.6158})");
    EXPECT_EQ(screen->error(), "");
}

// Digits of other scripts are turned into ASCII and the code is cut at four: "٣٤٥" gives "345",
// which is too short to confirm, and the five digits of "３４５６7" give "3456". The confirmCode()
// call on three digits has to do nothing, which the single recorded call proves later on.
TEST_F(HelperRequestScreenModelTest, MeetCodeKeepsAsciiDigitsAndStaysAfterAFailedConfirmation) {
    service.route("POST", "/api/requests/42/confirm-code", refusal(400, "Код не подходит"));
    auto screen = shown(chosenCard());
    screen->editCode(QStringLiteral("٣٤٥"));
    EXPECT_EQ(screen->code(), "345");
    EXPECT_FALSE(screen->canConfirm());
    screen->confirmCode();
    screen->editCode(QStringLiteral("３４５６7"));
    EXPECT_EQ(screen->code(), "3456");
    EXPECT_TRUE(screen->canConfirm());
    screen->confirmCode();
    ASSERT_TRUE(test::runUntil([&] { return !screen->error().isEmpty(); }));
    EXPECT_EQ(count("POST", "/api/requests/42/confirm-code"), 1) << "three digits are not sent";
    EXPECT_EQ(last("POST", "/api/requests/42/confirm-code")->body, R"({"code":"3456"})");
    EXPECT_EQ(screen->error(), "Код не подходит");
    // The code stays after the refusal, so a single wrong digit can be put right without typing
    // the rest again.
    EXPECT_EQ(screen->code(), "3456");
    EXPECT_FALSE(screen->card().confirmed);

    service.route("POST", "/api/requests/42/confirm-code", answer(chosenCard(RequestState::CONFIRMED)));
    screen->confirmCode();
    ASSERT_TRUE(test::runUntil([&] { return screen->card().confirmed; }));
    EXPECT_EQ(screen->code(), "3456");
    EXPECT_TRUE(test::runUntil([&] { return screen->error().isEmpty(); }))
        << "a wrong code is not said past the confirmed meeting";
}

TEST_F(HelperRequestScreenModelTest, ContactAndRouteButtonsOpenWhatTheServiceSentSafely) {
    model::RequestDto r = chosenCard();
    // Coordinates this small are often printed with an exponent. The expected link has 0.0005 and
    // -0.0003 in plain decimals, so a change in number formatting shows up here.
    r.point = {5.0e-4, -3.0e-4};
    r.contact =
        model::ContactView{.phone = QStringLiteral("+7 (900) 123-45-67"), .telegram = QStringLiteral("@driver_anna")};
    auto screen = shown(r);
    EXPECT_TRUE(screen->card().canCall);
    EXPECT_TRUE(screen->card().canWriteTelegram);
    screen->call();
    screen->writeTelegram();
    screen->openRoute();
    EXPECT_EQ(platform.dialled, QStringList{"+7 (900) 123-45-67"});
    // The configured planner address may or may not have a query already; the link adds "?" only
    // when there is none. The Telegram link drops the leading "@" of the name.
    const QString planner = QString::fromUtf8(config::kRoutePlanner);
    EXPECT_EQ(platform.openedUrls,
              (QStringList{QString::fromUtf8(config::kTelegramPrefix) + "driver_anna",
                           planner + (planner.contains(u'?') ? "" : "?") + "rtext=~0.0005,-0.0003&rtt=auto"}));
}

// The buttons depend on what is left of each contact after checking, not on its presence. A phone
// without digits gives no call, a Telegram name with slashes and dots gives no chat, and an empty
// contact behaves like none.
TEST_F(HelperRequestScreenModelTest, ContactWithoutUsableTelegramShowsCallAndRouteOnly) {
    const struct {
        std::optional<model::ContactView> contact;
        bool call;
        bool telegram;
    } cases[] = {
        {model::ContactView{.phone = QStringLiteral("112")}, true, false},
        // Nothing of it left to dial: a call button would do nothing.
        {model::ContactView{.phone = QStringLiteral("скрыт")}, false, false},
        {model::ContactView{.telegram = QStringLiteral("x/../evil")}, false, false},
        {model::ContactView{}, false, false},
        {std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        model::RequestDto r = chosenCard();
        r.contact = c.contact;
        const HelperCard shownCard = helperCard(r, std::nullopt, QStringLiteral("https://t.me/"));
        EXPECT_EQ(shownCard.canCall, c.call);
        EXPECT_EQ(shownCard.canWriteTelegram, c.telegram);
    }
}

TEST_F(HelperRequestScreenModelTest, OnlyTheChosenHelperTalksToTheDriver) {
    // The route is there from the start, so a conversation that asked for its messages too early
    // would be answered and counted.
    service.route("GET", "/api/requests/42/messages", Answer::json(200, "[]"));
    model::RequestDto others = card(RequestState::CHOSEN);
    others.chatAvailable = true;  // the service says a conversation exists, but not for this viewer
    auto screen = shown(others);
    settle();
    EXPECT_FALSE(screen->talk()->shown());
    EXPECT_EQ(count("GET", "/api/requests/42/messages"), 0);

    model::RequestDto mine = chosenCard();
    mine.chatAvailable = true;
    service.route("GET", "/api/requests/42/card", answer(mine));
    // The same screen turns from onlooker to chosen helper through a reload. The conversation
    // appears with the new card and then reads its messages once, which is why the count is waited
    // for after shown().
    Q_EMIT repo.eventReceived({.type = QStringLiteral("response.status"), .requestId = kId});
    ASSERT_TRUE(test::runUntil([&] { return screen->talk()->shown(); }));
    EXPECT_TRUE(screen->card().showTalk);
    EXPECT_TRUE(test::runUntil([&] { return count("GET", "/api/requests/42/messages") == 1; }));
}

TEST_F(HelperRequestScreenModelTest, CancelTripDialogWithdrawsOnlyWhenConfirmed) {
    auto screen = shown(chosenCard());
    screen->cancelTripQuestion()->ask();
    EXPECT_TRUE(screen->cancelTripQuestion()->asked());
    screen->cancelTripQuestion()->dismiss();
    EXPECT_FALSE(screen->cancelTripQuestion()->asked());
    // Without this, a withdrawal sent by mistake could still be on its way and the count of 0
    // would prove nothing.
    settle();
    EXPECT_EQ(count("DELETE", "/api/requests/42/responses/mine"), 0);

    model::RequestDto reopened = card();
    reopened.myResponse = model::ResponseDto{.status = ResponseStatus::WITHDRAWN};
    service.route("DELETE", "/api/requests/42/responses/mine", answer(reopened));
    screen->cancelTripQuestion()->ask();
    screen->cancelTrip();
    // The question is gone before the answer comes, while the block waits for it: the withdrawn
    // response on an open request offers responding again.
    EXPECT_FALSE(screen->cancelTripQuestion()->asked());
    ASSERT_TRUE(test::runUntil([&] { return screen->card().phase == HelperPhase::Respond; }));
    EXPECT_EQ(count("DELETE", "/api/requests/42/responses/mine"), 1);
}

TEST_F(HelperRequestScreenModelTest, PhotosUploadAsPhotoJpgOfTheirKindWithoutReloading) {
    service.route("POST", "/api/requests/42/photos",
                  Answer::json(200, R"({"id":5,"kind":"before","url":"https://cdn.example/5.jpg"})"));
    auto screen = shown(chosenCard(RequestState::CONFIRMED));
    const qsizetype loads = count("GET", "/api/requests/42/card");
    const QByteArray jpeg("\xFF\xD8 jpeg \xFF\xD9");
    // Three turns of the picker: two pictures and an empty PickedPhoto, which stands for a picker
    // closed without a choice. The third call therefore uploads nothing, and the count stays at 2.
    platform.photos = {jpeg, jpeg, platform::PickedPhoto()};
    screen->addPhotoBefore();
    screen->addPhotoAfter();
    screen->addPhotoAfter();  // a cancelled picker does nothing
    ASSERT_TRUE(test::runUntil([&] { return count("POST", "/api/requests/42/photos") == 2; }));
    settle();
    QStringList kinds;
    for (const auto& request : service.requests()) {
        if (request.path() == "/api/requests/42/photos") {
            // The kind travels in the query and the file name is the same for both, so the query
            // is what tells a photo before from one after.
            kinds << QString::fromLatin1(request.query());
            EXPECT_TRUE(request.body.contains(R"(filename="photo.jpg")"));
        }
    }
    EXPECT_EQ(kinds, (QStringList{"kind=before", "kind=after"}));
    // The answer to an upload is a single photo and not the request, and the screen does not read
    // the card again on its account.
    EXPECT_EQ(count("GET", "/api/requests/42/card"), loads);
    EXPECT_EQ(count("POST", "/api/requests/42/photos"), 2);
}

// An upload says that it arrived: the screen counts the photos the service holds, those the request came
// with and those it took since, each once.
TEST_F(HelperRequestScreenModelTest, UploadedPhotosSayThatTheyArrived) {
    service.route("POST", "/api/requests/42/photos",
                  Answer::json(200, R"({"id":5,"kind":"before","url":"https://cdn.example/5.jpg"})"));
    model::RequestDto confirmed = chosenCard(RequestState::CONFIRMED);
    // Of the two photos that came with the request, the AFTER one counts and the REQUEST one
    // belongs to neither number, hence 0 and 1. The upload answers with id 5 of kind "before",
    // which raises the first number to 1 and leaves the second alone.
    confirmed.photos = {
        {.id = 3, .kind = model::PhotoKind::AFTER, .url = QStringLiteral("https://cdn.example/3.jpg")},
        {.id = 4, .kind = model::PhotoKind::REQUEST, .url = QStringLiteral("https://cdn.example/4.jpg")}};
    auto screen = shown(confirmed);
    EXPECT_EQ(screen->photosLine(), QStringLiteral("Загружено фото: до — 0, после — 1"));

    platform.photos = {QByteArray("\xFF\xD8 jpeg \xFF\xD9")};
    screen->addPhotoBefore();
    ASSERT_TRUE(test::runUntil([&] { return screen->photosLine().contains(u"до — 1"); }));
    EXPECT_EQ(screen->photosLine(), QStringLiteral("Загружено фото: до — 1, после — 1"));
}

TEST_F(HelperRequestScreenModelTest, APhotoFileThatCannotBeReadIsSaidOnTheErrorLineAndNothingUploads) {
    auto screen = shown(chosenCard(RequestState::CONFIRMED));
    // An unreadable file is not the same as a closed picker: the helper did choose something, so
    // silence would look like an upload that went through.
    platform.photos = {platform::PickedPhoto::unreadableFile()};
    screen->addPhotoBefore();
    ASSERT_TRUE(test::runUntil([&] { return !screen->error().isEmpty(); }));
    EXPECT_EQ(screen->error(), Strings::get(QStringLiteral("common.photoUnreadable")));
    settle();
    EXPECT_EQ(count("POST", "/api/requests/42/photos"), 0);

    service.route("POST", "/api/requests/42/photos",
                  Answer::json(200, R"({"id":5,"kind":"before","url":"https://cdn.example/5.jpg"})"));
    platform.photos = {QByteArray("jpeg")};
    screen->addPhotoBefore();
    // The upload that succeeds takes back the message of the failed one before it, since both
    // belong to the same action.
    ASSERT_TRUE(test::runUntil([&] { return screen->error().isEmpty(); })) << "the next photo went up";
    EXPECT_EQ(count("POST", "/api/requests/42/photos"), 1);
}

TEST_F(HelperRequestScreenModelTest, CompletingAndReviewingReplaceTheRequest) {
    model::RequestDto waiting = chosenCard(RequestState::CONFIRMED);
    waiting.completedByMe = true;
    service.route("POST", "/api/requests/42/complete", answer(waiting));
    auto screen = shown(chosenCard(RequestState::CONFIRMED));
    // The helper's own completion leaves the state at CONFIRMED and only sets completedByMe: the
    // request is not done until the other side has completed too.
    screen->complete(Completion::NotHelped);
    ASSERT_TRUE(test::runUntil([&] { return screen->card().completedByMe; }));
    EXPECT_EQ(last("POST", "/api/requests/42/complete")->body, R"({"result":"not_helped"})");

    model::RequestDto reviewed = chosenCard(RequestState::DONE);
    reviewed.myReviewGiven = true;
    service.route("POST", "/api/requests/42/reviews", answer(reviewed));
    service.route("GET", "/api/requests/42/card", answer(chosenCard(RequestState::DONE)));
    // The driver completed too: the repository no longer finds an active request, and the screen
    // asks how this one ended.
    Q_EMIT repo.eventReceived({.type = QStringLiteral("request.updated"), .requestId = kId});
    test::runTask(repo.refreshActive());
    ASSERT_TRUE(test::runUntil([&] { return screen->card().showReview; }));
    // An invalid QVariant means no comment, and the body then has the score alone, without an
    // empty comment key.
    screen->review(4, QVariant());
    ASSERT_TRUE(test::runUntil([&] { return !screen->card().showReview; }));
    EXPECT_EQ(last("POST", "/api/requests/42/reviews")->body, R"({"score":4})");
    // The answer carries no outcome, so the closing line is the state alone.
    EXPECT_EQ(screen->card().closingLine, "Закрыта");
}

// The driver completes while the helper's own complete is on its way, and the read that learns of
// it was served after the complete: whichever of the two answers comes last, the helper is asked
// for a review. The complete's answer says only what the helper did, so it is older than the read.
TEST_F(HelperRequestScreenModelTest, TheDriversCompletionShowsTheReviewWhicheverAnswerComesLast) {
    // waiting is what the complete returns, and done is what a read finds once both sides have
    // completed. done is the further state, so waiting must not replace it, even when it arrives
    // later.
    model::RequestDto waiting = chosenCard(RequestState::CONFIRMED);
    waiting.completedByMe = true;
    model::RequestDto done = chosenCard(RequestState::DONE);
    done.completedByMe = true;
    for (const bool readAnswersFirst : {true, false}) {
        SCOPED_TRACE(readAnswersFirst ? "the read answers first" : "the complete answers first");
        auto screen = shown(chosenCard(RequestState::CONFIRMED));
        service.route("POST", "/api/requests/42/complete", answer(waiting));
        // Writes reach the service but their answers are held until releaseWrites(). The read can
        // thus start after the complete, while the order of the two answers is left to the test.
        service.holdWrites();
        screen->complete(Completion::Helped);
        ASSERT_TRUE(test::runUntil([&] { return service.heldWrites() == 1; }));
        const qsizetype reads = count("GET", "/api/requests/42/card");
        // With 0 the read answers while the complete is still held; with 300 the complete,
        // released further down, comes in first.
        service.route("GET", "/api/requests/42/card", answer(done).delayed(readAnswersFirst ? 0 : 300));
        // The repository no longer finds an active request, and the screen asks how this one ended.
        test::runTask(repo.refreshActive());
        ASSERT_TRUE(test::runUntil([&] { return count("GET", "/api/requests/42/card") > reads; }));
        if (readAnswersFirst) {
            ASSERT_TRUE(test::runUntil([&] { return screen->card().showReview; }));
        }
        service.releaseWrites();
        // waiting() is empty once the action has been answered, so the checks below cover the
        // moment after both answers in the first order and the wait for the read in the second.
        ASSERT_TRUE(test::runUntil([&] { return screen->waiting().isEmpty(); })) << "the complete answered";
        EXPECT_TRUE(test::runUntil([&] { return screen->card().showReview; }));
        settle();
        // Checked once more after settle(), because a late answer or a follow-up reload could
        // otherwise take the review away again unnoticed.
        EXPECT_TRUE(screen->card().showReview);
    }
}

// A request the helper only responded to is not their active one: the repository's refreshes never
// read it. The driver chooses another helper while the helper withdraws, and a reload crosses the
// withdrawal: whichever answers last, the screen shows the request as read after both.
TEST_F(HelperRequestScreenModelTest, ARequestRespondedToShowsTheChoiceThatCrossedAWithdrawal) {
    // A different request, 43, is the active one in this test. It keeps the repository's refresh
    // busy elsewhere, so news about 42 can only come from the screen's own reloads.
    model::RequestDto underWay = chosenCard();
    underWay.id = kId + 1;
    model::RequestDto responded = card();
    responded.myResponse = model::ResponseDto{.status = ResponseStatus::PENDING};
    model::RequestDto withdrawn = card();
    withdrawn.myResponse = model::ResponseDto{.status = ResponseStatus::WITHDRAWN};
    // This is the state after both changes: another helper was chosen and the own response is
    // withdrawn. The withdrawal's answer knows only the second, so the screen must not end on it.
    model::RequestDto chosenElsewhere = card(RequestState::CHOSEN);
    chosenElsewhere.myResponse = withdrawn.myResponse;
    for (const bool readAnswersFirst : {true, false}) {
        SCOPED_TRACE(readAnswersFirst ? "the read answers first" : "the withdrawal answers first");
        test::serviceSaysActive(repo, underWay);
        auto screen = shown(responded);
        service.route("DELETE", "/api/requests/42/responses/mine", answer(withdrawn));
        service.holdWrites();
        screen->withdraw();
        ASSERT_TRUE(test::runUntil([&] { return service.heldWrites() == 1; }));
        const qsizetype reads = count("GET", "/api/requests/42/card");
        service.route("GET", "/api/requests/42/card", answer(chosenElsewhere).delayed(readAnswersFirst ? 0 : 300));
        // The event starts the reload while the withdrawal is held, so the two are on their way
        // together; the delay set above decides which one is answered first.
        Q_EMIT repo.eventReceived({.type = QStringLiteral("response.status"), .requestId = kId});
        ASSERT_TRUE(test::runUntil([&] { return count("GET", "/api/requests/42/card") > reads; }));
        if (readAnswersFirst) {
            ASSERT_TRUE(test::runUntil([&] { return screen->request() == chosenElsewhere; }));
        }
        service.releaseWrites();
        ASSERT_TRUE(test::runUntil([&] { return screen->waiting().isEmpty(); })) << "the withdrawal answered";
        EXPECT_TRUE(test::runUntil([&] { return screen->request() == chosenElsewhere; }));
        settle();
        EXPECT_EQ(screen->request(), chosenElsewhere);
        // Neither the withdrawal nor the reload of 42 may touch the active request, which is a
        // trip of its own.
        EXPECT_EQ(repo.active(), underWay);
    }
}

}  // namespace
}  // namespace velmora::ui::screens
