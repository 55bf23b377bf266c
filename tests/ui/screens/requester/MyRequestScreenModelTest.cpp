/*
 * Drives a MyRequestScreenModel against a scripted service and checks what it shows, which calls
 * it sends and what the repository then holds as the active request. A test scripts its routes,
 * builds the screen through one of the fixture's helpers, then acts on the screen or emits a
 * repository event and runs the event loop until the result appears. The service, the repository
 * and the record of calls are shared by the screens a test makes, so counts are compared with a
 * number taken just before the step under test. That number means something only after settled(),
 * because otherwise the calls of entering the screen would still be added to it.
 */
#include "ui/screens/requester/AssistantSectionModel.h"
#include "ui/screens/requester/CancelSectionModel.h"
#include "ui/screens/requester/MyRequestScreenModel.h"

#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>

#include "model/DbEnum.h"
#include "qml/RecordingNavigation.h"
#include "strings/Strings.h"
#include "support/ActiveRequest.h"
#include "support/AnsweredCall.h"
#include "support/SideBySide.h"
#include "ui/HostileTexts.h"
#include "ui/screens/requester/RequesterFixture.h"

using namespace Qt::StringLiterals;
using namespace velmora;
using test::Answer;
using ui::screens::MyRequestScreenModel;
namespace Completion = ui::screens::Completion;

namespace {

// The service paths in the tests spell this id out as 7, so changing it here means changing them
// too. Where a test needs another request beside this one, it uses id 8.
constexpr qint64 kId = 7;
// Given in UTC so that it compares exactly with the service's times, which end in Z:
// 2026-12-15T10:00:30Z is thirty seconds after it.
const QDateTime kStart(QDate(2026, 12, 15), QTime(10, 0), Qt::UTC);

// Owns the clock and the navigation the screen is handed by reference. A test keeps its screen in
// a local variable, which is destroyed before the fixture, so neither goes away under a living
// screen.
class MyRequestTest : public test::RequesterTest {
protected:
    // Answers the two extra loads of the screen, the dialogue with one message and the helper's
    // way with two points, so a test has to script only the request itself. A test that needs
    // something else serves the same path again, and the later answer takes the place of this one.
    MyRequestTest() {
        serve("GET", "/api/requests/7/ai", QList<model::AiMessage>{{u"assistant"_s, u"Включите аварийку"_s, {}}});
        serve("GET", "/api/requests/7/track", QList<model::TrackPoint>{{55.1, 37.1, {}}, {55.2, 37.2, {}}});
    }

    // The responses get the ids 101, 102 and so on, in list order: in open(2), choose(102) means
    // the second card, row 1. Their status stays at its default, which the screen lists as still
    // waiting, so open(3) shows three cards. With no argument the request has no responses at all.
    static model::RequestDto open(int responses = 0) {
        model::RequestDto r = request(kId, model::RequestState::OPEN);
        r.isMine = true;
        for (int i = 1; i <= responses; ++i) {
            model::ResponseDto response;
            response.id = 100 + i;
            response.helper.displayName = u"Пётр"_s;
            r.responses << response;
        }
        return r;
    }

    // Builds on open(1), so the chosen response has the id 101. The response is held twice, in the
    // list and as a copy in chosen, and the copy is taken before its status changes; both
    // therefore get the status, or the two would disagree.
    static model::RequestDto chosen() {
        model::RequestDto r = open(1);
        r.state = model::RequestState::CHOSEN;
        r.chosen = r.responses[0];
        r.chosen->status = model::ResponseStatus::CHOSEN;
        r.responses[0].status = model::ResponseStatus::CHOSEN;
        // The number is formatted on purpose: the dialling test expects the spaces, brackets and
        // dashes to be dropped, which leaves +79001234567.
        r.contact = model::ContactView{.displayName = u"Пётр"_s, .phone = u"+7 (900) 123-45-67"_s};
        r.meetCode = u"4821"_s;
        r.chatAvailable = true;
        return r;
    }

    // Returns as soon as the screen is set up, without waiting for its load, so a caller that
    // reads the request must wait with loaded() first. The default tick of a minute keeps the
    // clock from ticking during a test; the lifetime test passes 20 ms because it needs the tick.
    std::unique_ptr<MyRequestScreenModel> shown(int tickMs = 60000, qint64 id = kId) {
        auto screen = std::make_unique<MyRequestScreenModel>();
        // The lambda reads the fixture's time on each call instead of copying it, so a test moves
        // the screen's clock by assigning now.
        screen->setOptions({[this] { return now; }, tickMs, u"https://t.me/"_s});
        screen->setRequestId(id);
        screen->setNav(&nav);
        // The repository is handed over last, so whatever the screen starts with it already finds
        // the id, the clock and the navigation in place.
        screen->setRepo(&repo);
        return screen;
    }

    // A chosen request's screen, its first way shown and no call left on its way.
    std::unique_ptr<MyRequestScreenModel> shownChosen() {
        serve("GET", "/api/requests/7", chosen());
        auto screen = shown();
        // The way is waited for, not just the request, because it is asked for only once the
        // request is known to have a chosen helper. The checks here are EXPECT and not ASSERT,
        // since GoogleTest's ASSERT macros return without a value and do not compile in a function
        // that returns one.
        EXPECT_TRUE(test::runUntil([&] { return screen->track().size() == 2; }));
        EXPECT_TRUE(settled());
        return screen;
    }

    // An open request's screen, loaded and with no call left on its way.
    std::unique_ptr<MyRequestScreenModel> shownOpen() {
        serve("GET", "/api/requests/7", open(2));
        auto screen = shown();
        EXPECT_TRUE(loaded(*screen));
        EXPECT_TRUE(settled());
        return screen;
    }

    // Counts from the start of the test, over all its screens, so callers compare with an earlier
    // value and never with a fixed number.
    qsizetype trackLoads() const { return sent("GET", "/api/requests/7/track").size(); }

    // An open request whose assistant answers with a new title, loaded; null when it did not load.
    std::unique_ptr<MyRequestScreenModel> shownAnswering() {
        serve("GET", "/api/requests/7", open());
        model::AnswerResult result;
        // The answer carries a whole request whose title differs from the one loaded, so a test
        // can tell by the title that the screen took over the request from the answer.
        result.request = open();
        result.request.aiCard.title = u"Сел аккумулятор"_s;
        serve("POST", "/api/requests/7/answer", result);
        auto screen = shown();
        // The explicit move is needed: the result of a conditional expression is not moved from a
        // local by itself, and a unique_ptr cannot be copied.
        return loaded(*screen) ? std::move(screen) : nullptr;
    }

    // True once the screen holds a request, false when the wait runs out. It says nothing of the
    // dialogue or the way, which may still be loading; tests that go on to count calls wait for
    // settled() as well.
    bool loaded(const MyRequestScreenModel& screen) {
        return test::runUntil([&] { return screen.request().has_value(); });
    }

    // No call of the screen is waiting for its answer any more.
    bool settled() {
        // Looks only at calls already sent. Where a call is expected, tests first wait until it is
        // seen and then settle; where none is expected, they settle and then check the count.
        return test::runUntil([this] { return replies.noneOnTheirWay(); });
    }

    QStringList requestCalls() const {
        QStringList calls;
        // The prefix takes in the request and everything below it, such as /ai, /track and
        // /choose, in the order the service received them. It would also match an id like 70, so a
        // second request in these tests needs an id that does not begin with 7.
        for (const test::RecordedRequest& r : service.requests())
            if (r.path().startsWith("/api/requests/7"))
                calls << QString::fromLatin1(r.method + ' ' + r.path());
        return calls;
    }

    QDateTime now = kStart;
    test::RecordingNavigation nav;
};

TEST_F(MyRequestTest, AChosenRequestShowsItsDialogueTheHelpersWayAndTheContact) {
    serve("GET", "/api/requests/7", chosen());
    auto screen = shown();
    ASSERT_TRUE(test::runUntil([&] { return screen->track().size() == 2; }));
    EXPECT_EQ(repo.active()->id, kId);
    EXPECT_EQ(screen->assistant()->dialog().size(), 1);
    // One marker for a way of two points: the map gets the helper's place, not each point of the
    // way.
    EXPECT_EQ(screen->mapState().helpers.size(), 1);
    EXPECT_EQ(screen->contact().meetCode, u"4821"_s);
    EXPECT_TRUE(screen->talk()->shown());
}

// The helper's new points come as events that leave the active request as it was.
TEST_F(MyRequestTest, ATrackPointOfThisRequestMovesTheHelpersMarker) {
    auto screen = shownChosen();
    const qsizetype before = trackLoads();
    const qsizetype requestLoads = sent("GET", "/api/requests/7").size();

    // Each event is wrong in one respect only: the first has the right type but request 8, the
    // second has the right request but another type. So the screen must check both before it loads
    // the way again.
    const struct {
        const char* type;
        qint64 requestId;
    } unrelated[] = {{"track.point", 8}, {"message.new", kId}};
    for (const auto& c : unrelated)
        Q_EMIT repo.eventReceived({.type = QString::fromLatin1(c.type), .requestId = c.requestId});
    ASSERT_TRUE(settled());
    EXPECT_EQ(trackLoads(), before);

    serve("GET", "/api/requests/7/track",
          QList<model::TrackPoint>{{55.1, 37.1, {}}, {55.2, 37.2, {}}, {55.3, 37.3, {}}});
    // This event carries no coordinates, so the new point can only be learnt by downloading the
    // way again, which costs exactly one load. The marker then moves to the last point, 55.3 and
    // 37.3.
    Q_EMIT repo.eventReceived({.type = u"track.point"_s, .requestId = kId});
    ASSERT_TRUE(test::runUntil([&] { return screen->track().size() == 3; }));
    ASSERT_EQ(screen->mapState().helpers.size(), 1);
    EXPECT_EQ(screen->mapState().helpers[0].lat, 55.3);
    EXPECT_EQ(screen->mapState().helpers[0].lon, 37.3);
    EXPECT_EQ(trackLoads(), before + 1);
    EXPECT_EQ(sent("GET", "/api/requests/7").size(), requestLoads);  // the request itself is as it was
}

// A long way is downloaded once: each new point comes with its event and is drawn from it.
TEST_F(MyRequestTest, APointTheEventNamesIsDrawnWithoutDownloadingTheWayAgain) {
    auto screen = shownChosen();
    const qsizetype before = trackLoads();
    Q_EMIT repo.eventReceived({.type = u"track.point"_s, .requestId = kId, .lat = 55.3, .lon = 37.3});
    // Checked without running the event loop: the point has to be added to the way while the event
    // is being delivered. The later settled() then gives an unwanted download the time to show up
    // in the count.
    ASSERT_EQ(screen->track().size(), 3);
    EXPECT_EQ(screen->track().last(), (model::LatLon{55.3, 37.3}));
    ASSERT_EQ(screen->mapState().helpers.size(), 1);
    EXPECT_EQ(screen->mapState().helpers[0].lat, 55.3);
    ASSERT_TRUE(settled());
    EXPECT_EQ(trackLoads(), before);
}

// A point announced while the whole way downloads is drawn once, whether the download's answer
// already held it or not.
TEST_F(MyRequestTest, APointAnnouncedWhileTheWayDownloadsIsDrawnOnce) {
    // Both answers must lead to the same three points. The first holds two, so the announced 55.3
    // has to be added to them; the second already ends with 55.3, and adding it again would give
    // four.
    const QList<model::TrackPoint> without{{55.1, 37.1, {}}, {55.2, 37.2, {}}};
    const QList<model::TrackPoint> with{{55.1, 37.1, {}}, {55.2, 37.2, {}}, {55.3, 37.3, {}}};
    for (const auto& answer : {without, with}) {
        SCOPED_TRACE(answer.size());
        auto screen = shownChosen();
        const qsizetype before = trackLoads();
        // The delay leaves room for the event to arrive in the middle of the download. The
        // download is started by a new events stream, and the test waits until the service has
        // received it before it announces the point.
        service.route("GET", "/api/requests/7/track", Answer::json(200, model::encode(answer)).delayed(300));
        Q_EMIT repo.eventReceived({.type = u"connected"_s});
        ASSERT_TRUE(test::runUntil([&] { return trackLoads() == before + 1; }));
        Q_EMIT repo.eventReceived({.type = u"track.point"_s, .requestId = kId, .lat = 55.3, .lon = 37.3});
        ASSERT_TRUE(settled());
        EXPECT_EQ(screen->track(), (QList<model::LatLon>{{55.1, 37.1}, {55.2, 37.2}, {55.3, 37.3}}));
        EXPECT_EQ(trackLoads(), before + 1);
    }
}

// Points come faster than a slow connection answers: the loads of the way overlap, and the load of
// an earlier point may answer last. The map keeps the newest way, not the one answered last.
TEST_F(MyRequestTest, AnEarlierLoadOfTheWayThatAnswersLastDoesNotMoveTheMarkerBack) {
    auto screen = shownChosen();
    const qsizetype before = trackLoads();

    const QList<model::TrackPoint> earlier{{55.1, 37.1, {}}, {55.2, 37.2, {}}, {55.3, 37.3, {}}};
    // The first load is bound to this slow answer of three points. The route is changed only after
    // the service has received that load, so only a later one gets the four points.
    service.route("GET", "/api/requests/7/track", Answer::json(200, model::encode(earlier)).delayed(300));
    Q_EMIT repo.eventReceived({.type = u"track.point"_s, .requestId = kId});
    ASSERT_TRUE(test::runUntil([&] { return trackLoads() == before + 1; }));
    serve("GET", "/api/requests/7/track",
          QList<model::TrackPoint>{{55.1, 37.1, {}}, {55.2, 37.2, {}}, {55.3, 37.3, {}}, {55.4, 37.4, {}}});
    Q_EMIT repo.eventReceived({.type = u"track.point"_s, .requestId = kId});
    ASSERT_TRUE(test::runUntil([&] { return screen->track().size() == 4; }));
    ASSERT_TRUE(settled());
    // The size is checked again once nothing is on its way, because the slower answer with three
    // points must not have replaced the four. The marker stays at 55.4 and does not fall back to
    // 55.3.
    EXPECT_EQ(screen->track().size(), 4);
    ASSERT_EQ(screen->mapState().helpers.size(), 1);
    EXPECT_EQ(screen->mapState().helpers[0].lat, 55.4);
}

// The dialogue is loaded by the screen on its own, so its failure with 500 leaves the lines empty
// and tells the user nothing. The way is not even asked for, since an open request has no chosen
// helper.
TEST_F(MyRequestTest, NoTrackAskedWithoutAChoiceAndQuietFailuresOfTheExtras) {
    serve("GET", "/api/requests/7", open());
    refuse("GET", "/api/requests/7/ai", 500, u"Ассистент недоступен"_s);
    auto screen = shown();
    ASSERT_TRUE(loaded(*screen));
    ASSERT_TRUE(settled());
    EXPECT_TRUE(sent("GET", "/api/requests/7/track").isEmpty());
    EXPECT_TRUE(screen->assistant()->dialog().isEmpty());
    EXPECT_EQ(screen->error(), u""_s);
}

TEST_F(MyRequestTest, FailedFirstLoadShowsItsErrorAndARetry) {
    refuse("GET", "/api/requests/7", 404, u"Заявка не найдена"_s);
    auto screen = shown();
    ASSERT_TRUE(test::runUntil([&] { return screen->loadFailed(); }));
    EXPECT_FALSE(screen->loading());
    EXPECT_EQ(screen->error(), u"Заявка не найдена"_s);
    // The dialogue and the way are not asked for when the request itself could not be loaded, so
    // the failed entry costs a single call. Nothing becomes active either.
    EXPECT_EQ(requestCalls(), QStringList{u"GET /api/requests/7"_s});
    EXPECT_FALSE(repo.active());

    serve("GET", "/api/requests/7", open());
    screen->retry();
    ASSERT_TRUE(loaded(*screen));
    EXPECT_FALSE(screen->loadFailed());
}

// Opened offline, a retry that changed nothing on the screen would look dead: it shows the loading
// state while it runs, and its failure is told again although the text is the same.
TEST_F(MyRequestTest, ARetryOfAnOfflineFirstLoadShowsThatItRuns) {
    service.route("GET", "/api/requests/7", test::Answer::hangUp());
    auto screen = shown();
    ASSERT_TRUE(test::runUntil([&] { return screen->loadFailed(); }));
    // The connection is cut without an answer, so there is no message from the service to show and
    // the text comes from the app's own strings.
    const QString offline = Strings::get(u"common.offline"_s);
    EXPECT_EQ(screen->error(), offline);

    screen->retry();
    // Read directly after the retry, before any answer can be handled: the screen must switch to
    // loading within the call itself.
    EXPECT_TRUE(screen->loading());
    EXPECT_FALSE(screen->loadFailed());
    ASSERT_TRUE(test::runUntil([&] { return screen->loadFailed(); }));
    // The error text is equal both times, so a view watching only the text would see no change.
    // The count goes from 1 to 2 and makes the second failure noticeable.
    EXPECT_EQ(screen->failures(), 2);
    EXPECT_EQ(screen->error(), offline);

    serve("GET", "/api/requests/7", open());
    screen->retry();
    EXPECT_TRUE(screen->loading());
    ASSERT_TRUE(loaded(*screen));
    EXPECT_FALSE(screen->loading());
    EXPECT_TRUE(test::runUntil([&] { return screen->error().isEmpty(); })) << "the load that failed has now succeeded";
}

// The repository's refreshes of the active request keep the screen's copy current: the screen fetches
// nothing of the request itself, and asks for the dialogue again only when someone else changed the
// request's state, wave or number of responses.
TEST_F(MyRequestTest, TheActiveRequestsRefreshesKeepTheScreenCurrentWithoutFetchingIt) {
    auto screen = shownOpen();
    qsizetype first = requestCalls().size();

    // Only the description differs; the state, the wave and the two responses stay the same. The
    // screen takes over the new copy at once, and no call follows, not even one for the dialogue.
    model::RequestDto described = open(2);
    described.description = u"Пробито колесо"_s;
    test::serviceSaysActive(repo, described);
    EXPECT_EQ(screen->request(), described);
    ASSERT_TRUE(settled());
    EXPECT_EQ(requestCalls().mid(first), QStringList());

    test::serviceSaysActive(repo, open(3));  // a third helper responded
    EXPECT_EQ(screen->responses().size(), 3);
    ASSERT_TRUE(test::runUntil([&] { return requestCalls().size() > first; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(requestCalls().mid(first), QStringList{u"GET /api/requests/7/ai"_s});

    first = requestCalls().size();
    // Request 8 takes the place of 7 as the active one. The screen then fetches 7 once, finds it
    // expired and, because the state changed, asks for the dialogue too: two calls. The later
    // change of 8 from five responses to four adds none.
    model::RequestDto other = open(5);
    other.id = 8;
    model::RequestDto expired = open(3);
    expired.state = model::RequestState::EXPIRED;
    serve("GET", "/api/requests/7", expired);
    test::serviceSaysActive(repo, other);  // this one left the active set: fetched once to learn how it ended
    ASSERT_TRUE(test::runUntil([&] { return screen->state() == u"expired"; }));
    other.responses.removeLast();
    test::serviceSaysActive(repo, other);  // another request's changes are not this screen's
    ASSERT_TRUE(settled());
    EXPECT_EQ(requestCalls().mid(first), (QStringList{u"GET /api/requests/7"_s, u"GET /api/requests/7/ai"_s}));
}

// A screen's own write answers with the whole request: nothing it already holds is asked again.
TEST_F(MyRequestTest, OwnWritesReloadNothing) {
    // Each answer below differs from the request before the call in at least one field. That
    // matters for the wait on request() == answer, which an unchanged request would meet before
    // the call had even returned.
    model::RequestDto rejected = open(1);
    rejected.responses[0].status = model::ResponseStatus::REJECTED;
    model::RequestDto extended = open(1);
    extended.wave = 2;
    model::RequestDto called = open(1);
    called.prosCalled = true;
    model::RequestDto cancelled = open(1);
    cancelled.state = model::RequestState::CANCELLED;
    const struct {
        const char* name;
        model::RequestDto before;
        std::function<void(MyRequestScreenModel&)> act;
        QByteArray path;
        model::RequestDto answer;
    } cases[] = {
        {"choose", open(1), [](auto& s) { s.choose(101); }, "/api/requests/7/choose", chosen()},
        {"unchoose", chosen(), [](auto& s) { s.unchoose(); }, "/api/requests/7/unchoose", rejected},
        {"extend", open(1), [](auto& s) { s.extend(); }, "/api/requests/7/extend", extended},
        {"pros", open(1), [](auto& s) { s.callPros(); }, "/api/requests/7/pros", called},
        {"cancel", open(1), [](auto& s) { s.cancellation()->cancel(); }, "/api/requests/7/cancel", cancelled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        serve("GET", "/api/requests/7", c.before);
        auto screen = shown();
        ASSERT_TRUE(loaded(*screen));
        // The entry's own loads must be over before the count is taken, or a late dialogue would
        // look like something the write had caused.
        ASSERT_TRUE(settled());
        const qsizetype first = requestCalls().size();
        serve("POST", c.path, c.answer);
        c.act(*screen);
        ASSERT_TRUE(test::runUntil([&] { return screen->request() == c.answer; }));
        ASSERT_TRUE(settled());
        // The conversation a choice opens loads its messages: nothing the screen held.
        const QStringList calls = requestCalls().mid(first).filter(QRegularExpression(u"^(?!.*/messages$)"_s));
        // The filter's pattern keeps only the calls that do not end in /messages. What is left
        // must be the write alone, with no read of the request, the dialogue or the way after it.
        EXPECT_EQ(calls, QStringList{u"POST "_s + QString::fromLatin1(c.path)});
    }
}

TEST_F(MyRequestTest, EnteringLoadsTheRequestOnceWhetherOrNotItIsActive) {
    for (const bool active : {false, true}) {
        SCOPED_TRACE(active ? "already active" : "no active request");
        // In the first round the repository has no active request, in the second it already holds
        // this one. The screen loads it exactly once either way: a copy in the repository does not
        // spare the load, and entering does not double it.
        test::serviceSaysActive(repo, active ? std::optional(open()) : std::nullopt);
        serve("GET", "/api/requests/7", open());
        const qsizetype before = sent("GET", "/api/requests/7").size();
        auto screen = shown();
        ASSERT_TRUE(loaded(*screen));
        ASSERT_TRUE(settled());
        EXPECT_EQ(sent("GET", "/api/requests/7").size(), before + 1);
    }
}

// The helper's view of one of the user's own requests read it on the way here and hands over to
// this view while it still holds it: the load answers the very copy the store holds, and the screen
// shows it all the same, whatever state it is in.
TEST_F(MyRequestTest, ALoadAnsweringTheCopyAlreadyHeldShowsIt) {
    // The two rounds cover an open and a closed request. In both the answer equals the copy in the
    // store, so nothing changes there; a screen that waited for a change before showing the
    // request would stay in its loading state.
    model::RequestDto cancelled = open();
    cancelled.state = model::RequestState::CANCELLED;
    for (const model::RequestDto& held : {open(), cancelled}) {
        SCOPED_TRACE(model::db(held.state).toStdString());
        data::RequestStore& store = repo.requests();
        // The watch stands for another view that still holds the request, and it is paired with
        // the unwatch at the end of the round. The read that follows puts the copy into the store
        // without any call to the service.
        store.watch(kId);  // the helper's view, on its way out
        test::runTask(store.read(test::answering(held)));
        serve("GET", "/api/requests/7", held);
        const qsizetype before = replies.finished("/api/requests/7");
        auto screen = shown();
        // Waits for the load's answer itself and not for the request to appear, then lets queued
        // work run, so a screen that never shows the request fails at the checks below.
        ASSERT_TRUE(test::runUntil([&] { return replies.finished("/api/requests/7") > before; }));
        test::runQueued();
        EXPECT_TRUE(screen->request().has_value());
        EXPECT_FALSE(screen->loading());
        EXPECT_EQ(screen->closed(), model::isClosed(held.state));
        store.unwatch(kId);
    }
}

// A closed request opened from the history is only looked at: the hazard button and the map still
// lead to the request under way.
TEST_F(MyRequestTest, ViewingAClosedRequestKeepsTheOneUnderWay) {
    model::RequestDto underWay = open();
    underWay.id = 8;
    test::serviceSaysActive(repo, underWay);
    model::RequestDto done = chosen();
    done.state = model::RequestState::DONE;
    serve("GET", "/api/requests/7", done);
    auto screen = shown();
    ASSERT_TRUE(loaded(*screen));
    EXPECT_EQ(repo.active(), underWay);
}

// The state's badge counts what the responses block lists: the responses still waiting.
TEST_F(MyRequestTest, TheBadgeAndTheListAgreeAfterTheChoiceIsWithdrawn) {
    // Builds an open request with one response for each status given, in the same order, as the
    // service would answer once the choice is withdrawn.
    const auto back = [](QList<model::ResponseStatus> statuses) {
        model::RequestDto r = open(int(statuses.size()));
        for (qsizetype i = 0; i < statuses.size(); ++i)
            r.responses[i].status = statuses[i];
        return r;
    };
    using model::ResponseStatus;
    // In the second case the request has two responses, but the rejected one no longer counts, so
    // both the badge and the list say 1. In the first case nobody is left waiting: the list is
    // empty and the badge falls back to the plain open state.
    const struct {
        const char* name;
        model::RequestDto answer;
        QString badge;
        qsizetype listed;
    } cases[] = {
        {"the only helper", back({ResponseStatus::REJECTED}), Strings::get(u"my.state.open"_s), 0},
        {"another still waiting", back({ResponseStatus::REJECTED, ResponseStatus::PENDING}),
         Strings::format(u"my.state.responses"_s, 1), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        serve("GET", "/api/requests/7", chosen());
        serve("POST", "/api/requests/7/unchoose", c.answer);
        auto screen = shown();
        ASSERT_TRUE(loaded(*screen));
        screen->unchooseQuestion()->ask();
        screen->unchoose();
        ASSERT_TRUE(test::runUntil([&] { return screen->state() == u"open"; }));
        EXPECT_EQ(screen->stateLabel(), c.badge);
        EXPECT_EQ(screen->responses().size(), c.listed);
        if (c.listed == 0) {
            EXPECT_EQ(screen->noResponsesText(), Strings::get(u"my.noResponses"_s));
        }
    }
}

// A question about a block is gone with the block: confirming it would send what the service now
// refuses. The block shows by the flag the question's rule reads.
TEST_F(MyRequestTest, AQuestionClosesWithItsBlock) {
    model::RequestDto confirmed = chosen();
    confirmed.state = model::RequestState::CONFIRMED;
    model::RequestDto expired = open(1);
    expired.state = model::RequestState::EXPIRED;
    using Flag = std::function<bool(const MyRequestScreenModel&)>;
    // The question of withdrawing the choice belongs to the chosen phase alone, while cancelling
    // is possible both in the open and in the chosen state. That is why a confirmed code closes
    // both questions, but the choice of a helper leaves the cancelling question open.
    const Flag unchooseShows = [](const auto& s) { return s.phase() == ui::screens::RequestPhase::Chosen; };
    const Flag cancelShows = [](const auto& s) { return s.cancellable(); };
    const struct {
        const char* name;
        model::RequestDto shown;
        std::function<void(MyRequestScreenModel&)> ask;
        Flag asking;
        Flag shows;  // the block's own flag
        model::RequestDto next;
        bool stays;
    } cases[] = {
        {"withdrawing the choice, once the code is confirmed", chosen(), [](auto& s) { s.unchooseQuestion()->ask(); },
         [](const auto& s) { return s.unchooseQuestion()->asked(); }, unchooseShows, confirmed, false},
        {"cancelling, once the code is confirmed", chosen(), [](auto& s) { s.cancellation()->question()->ask(); },
         [](const auto& s) { return s.cancellation()->question()->asked(); }, cancelShows, confirmed, false},
        {"cancelling, once the search expired", open(1), [](auto& s) { s.cancellation()->question()->ask(); },
         [](const auto& s) { return s.cancellation()->question()->asked(); }, cancelShows, expired, false},
        {"cancelling, once a helper is chosen", open(1), [](auto& s) { s.cancellation()->question()->ask(); },
         [](const auto& s) { return s.cancellation()->question()->asked(); }, cancelShows, chosen(), true},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        serve("GET", "/api/requests/7", c.shown);
        auto screen = shown();
        ASSERT_TRUE(loaded(*screen));
        c.ask(*screen);
        ASSERT_TRUE(c.asking(*screen));
        EXPECT_TRUE(c.shows(*screen));
        data::RequestStore& store = repo.requests();
        // The next state is put into the store directly, as if a read had brought it. The task has
        // run to its end when the line returns, so the screen must already hold the new request
        // and have closed the question.
        test::runTask(store.read(test::answering(c.next)));
        ASSERT_EQ(screen->request(), c.next);
        EXPECT_EQ(c.asking(*screen), c.stays);
        EXPECT_EQ(c.shows(*screen), c.stays) << "the block shows while its question may";
    }
}

// Points come faster than a long way downloads: one download at a time, and one more after it.
TEST_F(MyRequestTest, ALongWayIsNotDownloadedAgainWhileOneIsOnItsWay) {
    auto screen = shownChosen();
    const qsizetype before = trackLoads();
    const QList<model::TrackPoint> way{{55.1, 37.1, {}}, {55.2, 37.2, {}}, {55.3, 37.3, {}}};
    service.route("GET", "/api/requests/7/track", Answer::json(200, model::encode(way)).delayed(200));
    // Twenty events arrive before the first answer, which takes 200 ms. The first event starts a
    // download; the other nineteen together cost one more after it, because that first answer may
    // be older than they are. So the count grows by two, not by twenty.
    for (int i = 0; i < 20; ++i)
        Q_EMIT repo.eventReceived({.type = u"track.point"_s, .requestId = kId});
    ASSERT_TRUE(test::runUntil([&] { return trackLoads() == before + 2 && screen->track().size() == 3; }));
    ASSERT_TRUE(settled());
    // Counted again after everything has answered, since a third download could have begun only
    // after the wait above was met.
    EXPECT_EQ(trackLoads(), before + 2);
}

TEST_F(MyRequestTest, ARequestThatLeavesTheActiveSetWhileShownOpenIsLoadedOnceMore) {
    model::RequestDto confirmed = chosen();
    confirmed.state = model::RequestState::CONFIRMED;
    confirmed.completedByMe = true;
    serve("GET", "/api/requests/7", confirmed);
    auto screen = shown();
    ASSERT_TRUE(loaded(*screen));
    ASSERT_TRUE(settled());
    // From here on the service reports the request as done, but the screen still shows it as
    // confirmed. It learns of the change only because the repository stops having an active
    // request, which makes it load its own once more.
    model::RequestDto done = confirmed;
    done.state = model::RequestState::DONE;
    done.outcome = model::Outcome::HELPED;
    serve("GET", "/api/requests/7", done);
    test::serviceSaysActive(repo, std::nullopt);  // the helper completed too: nothing is active any more
    ASSERT_TRUE(test::runUntil([&] { return screen->state() == u"done"; }));
    ASSERT_TRUE(settled());

    // Once closed, the screen's copy is final: nothing more leaves, nothing more is fetched.
    const qsizetype loads = sent("GET", "/api/requests/7").size();
    // Another request becomes active and goes away again. While the screen's request was open, its
    // leaving the active set caused a load; now that it is closed, the same sequence must cause
    // none.
    model::RequestDto next = open();
    next.id = 8;
    test::serviceSaysActive(repo, next);
    test::serviceSaysActive(repo, std::nullopt);
    ASSERT_TRUE(settled());
    EXPECT_EQ(sent("GET", "/api/requests/7").size(), loads);
}

// The helper completes while the driver's own complete is on its way, and the read that learns of it
// was served after the complete: whichever of the two answers comes last, the request shows done and
// offers the review. The complete's answer says only what the driver did, so it is the older one.
TEST_F(MyRequestTest, TheHelpersCompletionShowsTheRequestDoneWhicheverAnswerComesLast) {
    model::RequestDto confirmed = chosen();
    confirmed.state = model::RequestState::CONFIRMED;
    // What the service answers to the driver's complete: the driver's part is recorded, but the
    // state is still confirmed. Shown after the read that says done, it would take the request
    // back and hide the review.
    model::RequestDto waiting = confirmed;
    waiting.completedByMe = true;
    model::RequestDto done = waiting;
    done.state = model::RequestState::DONE;
    done.outcome = model::Outcome::HELPED;
    for (const bool readAnswersFirst : {true, false}) {
        SCOPED_TRACE(readAnswersFirst ? "the read answers first" : "the complete answers first");
        serve("GET", "/api/requests/7", confirmed);
        auto screen = shown();
        ASSERT_TRUE(loaded(*screen));
        ASSERT_TRUE(settled());
        serve("POST", "/api/requests/7/complete", waiting);
        // The service keeps the complete unanswered until releaseWrites(), so the read can be sent
        // while the write is under way. The order of the two answers is then set by the read's
        // delay: none in the first round, 300 ms in the second.
        service.holdWrites();
        screen->complete(Completion::Helped);
        ASSERT_TRUE(test::runUntil([&] { return service.heldWrites() == 1; }));
        const qsizetype reads = sent("GET", "/api/requests/7").size();
        service.route("GET", "/api/requests/7",
                      test::Answer::json(200, model::encode(done)).delayed(readAnswersFirst ? 0 : 300));
        // The repository no longer finds an active request, and the screen asks how this one ended.
        test::runTask(repo.refreshActive());
        // The write is released only after the service has received the read; otherwise the two
        // would not overlap and the test would prove nothing.
        ASSERT_TRUE(test::runUntil([&] { return sent("GET", "/api/requests/7").size() > reads; }));
        if (readAnswersFirst) {
            ASSERT_TRUE(test::runUntil([&] { return screen->state() == u"done"; }));
        }
        service.releaseWrites();
        ASSERT_TRUE(test::runUntil([&] { return screen->waiting().isEmpty(); })) << "the complete answered";
        EXPECT_TRUE(test::runUntil([&] { return screen->state() == u"done"; }));
        ASSERT_TRUE(settled());
        EXPECT_TRUE(screen->showReview());
    }
}

// Beside another active request, the repository's refreshes never read this one. A reload after a gap
// in the events crosses the driver's extension, and a helper responds to the new wave: whichever
// answers last, the screen shows the request as read after both.
TEST_F(MyRequestTest, AResponseThatCrossedAnExtensionIsShownBesideAnotherActiveRequest) {
    model::RequestDto other = open();
    other.id = 8;
    // The extension's answer has wave 2 but still one response, while the read has wave 2 and two
    // responses. The comparison with the second copy therefore fails if the extension's answer is
    // the one that remains on the screen.
    model::RequestDto extended = open(1);
    extended.wave = 2;
    model::RequestDto answered = open(2);
    answered.wave = 2;
    for (const bool readAnswersFirst : {true, false}) {
        SCOPED_TRACE(readAnswersFirst ? "the read answers first" : "the extension answers first");
        test::serviceSaysActive(repo, other);
        serve("GET", "/api/requests/7", open(1));
        auto screen = shown();
        ASSERT_TRUE(loaded(*screen));
        ASSERT_TRUE(settled());
        serve("POST", "/api/requests/7/extend", extended);
        service.holdWrites();
        screen->extend();
        ASSERT_TRUE(test::runUntil([&] { return service.heldWrites() == 1; }));
        const qsizetype reads = sent("GET", "/api/requests/7").size();
        service.route("GET", "/api/requests/7",
                      test::Answer::json(200, model::encode(answered)).delayed(readAnswersFirst ? 0 : 300));
        Q_EMIT repo.eventReceived({.type = u"connected"_s});
        ASSERT_TRUE(test::runUntil([&] { return sent("GET", "/api/requests/7").size() > reads; }));
        if (readAnswersFirst) {
            ASSERT_TRUE(test::runUntil([&] { return screen->request() == answered; }));
        }
        service.releaseWrites();
        ASSERT_TRUE(test::runUntil([&] { return screen->waiting().isEmpty(); })) << "the extension answered";
        EXPECT_TRUE(test::runUntil([&] { return screen->request() == answered; }));
        ASSERT_TRUE(settled());
        // Checked once more when nothing is on its way, so an answer arriving late cannot have
        // replaced the newer copy unnoticed. The repository must still hold request 8 as active:
        // extending 7 does not make it the active one.
        EXPECT_EQ(screen->request(), answered);
        EXPECT_EQ(repo.active(), other);
    }
}

// What changed while the events stream was down was never announced: a new stream is the only sign,
// also of a change the request's state does not show (a response withdrawn meanwhile). While this is
// the active request, the repository reads it again itself; the screen asks for the rest.
TEST_F(MyRequestTest, ANewEventsStreamLoadsWhatTheRepositoryDoesNotRefresh) {
    for (const bool active : {true, false}) {
        SCOPED_TRACE(active ? "the active request" : "beside another active request");
        model::RequestDto other = open();
        other.id = 8;
        // With nothing active beforehand, entering the screen makes its own open request the
        // active one. With request 8 active, that one stays, and the screen has to look after its
        // own request itself.
        test::serviceSaysActive(repo, active ? std::nullopt : std::optional(other));
        auto screen = shownOpen();
        qsizetype first = requestCalls().size();
        Q_EMIT repo.eventReceived({.type = u"connected"_s});
        ASSERT_TRUE(test::runUntil([&] { return requestCalls().size() > first; }));
        ASSERT_TRUE(settled());
        const QStringList extras{u"GET /api/requests/7/ai"_s};
        // For the active request the screen asks only for the dialogue. Beside another active
        // request it asks for the request first and then for the dialogue. The way is missing from
        // both lists, because an open request has no chosen helper.
        EXPECT_EQ(requestCalls().mid(first), active ? extras : QStringList{u"GET /api/requests/7"_s} + extras);

        model::RequestDto expired = open(2);
        expired.state = model::RequestState::EXPIRED;
        data::RequestStore& store = repo.requests();
        test::runTask(store.read(test::answering(expired)));
        // The change to expired may itself ask for the dialogue, so its calls must be over before
        // the count starts anew.
        ASSERT_TRUE(settled());
        first = requestCalls().size();
        Q_EMIT repo.eventReceived({.type = u"connected"_s});
        ASSERT_TRUE(settled());
        EXPECT_EQ(requestCalls().mid(first), QStringList()) << "a closed request's copy is final";
    }
}

// Beside another active request the screen loads its own on a new stream: a burst of them (a service
// that greets again and again) costs one load in flight and one more after it.
TEST_F(MyRequestTest, ABurstOfNewStreamsCostsAFewLoads) {
    model::RequestDto other = open();
    other.id = 8;
    test::serviceSaysActive(repo, other);
    auto screen = shownOpen();
    const qsizetype before = sent("GET", "/api/requests/7").size();
    service.route("GET", "/api/requests/7", Answer::json(200, model::encode(open(2))).delayed(200));
    // The first of the twenty events starts a load that takes 200 ms. The other nineteen arrive
    // while it runs and are covered by a single load after it, which makes two in all.
    for (int i = 0; i < 20; ++i)
        Q_EMIT repo.eventReceived({.type = u"connected"_s});
    ASSERT_TRUE(test::runUntil([&] { return sent("GET", "/api/requests/7").size() == before + 2; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(sent("GET", "/api/requests/7").size(), before + 2);
}

TEST_F(MyRequestTest, AnOlderRequestAnsweringLastIsNotShown) {
    service.route("GET", "/api/requests/7", Answer::json(200, model::encode(open(1))).delayed(200));
    auto screen = shown();
    // The slow answer belongs to the first load only if the service has received that load before
    // the route changes. Without this wait, the entry itself could get the newer answer with two
    // responses.
    ASSERT_TRUE(test::runUntil([&] { return sent("GET", "/api/requests/7").size() == 1; }));
    serve("GET", "/api/requests/7", open(2));
    test::serviceSaysActive(repo, open(2));  // the events loop saw the second response
    // The repository brings two responses before the entry's load has answered with one. The
    // screen may hold no request yet, so that is tested before the responses are read.
    ASSERT_TRUE(test::runUntil([&] { return screen->request() && screen->request()->responses.size() == 2; }));
    ASSERT_TRUE(settled());  // the first answer is in by now
    EXPECT_EQ(screen->request()->responses.size(), 2);
}

TEST_F(MyRequestTest, LifetimeFollowsTheClockTickNotTheWallClock) {
    model::RequestDto r = open();
    // With the clock at 10:00:00 the request can be extended only thirty seconds later. The clock
    // is then set to exactly 10:00:30, so the moment itself already counts as available. The end
    // of the lifetime is an hour after the start and is not reached.
    r.expiresAt = u"2026-12-15T11:00:00Z"_s;
    r.extendAvailableAt = u"2026-12-15T10:00:30Z"_s;
    serve("GET", "/api/requests/7", r);
    auto screen = shown(20);
    ASSERT_TRUE(loaded(*screen));
    EXPECT_FALSE(screen->canExtend());
    // The event loop does not run between this line and the next check, so no tick can come in
    // between. The flag follows only when the 20 ms tick reads the clock again.
    now = kStart.addSecs(30);
    EXPECT_FALSE(screen->canExtend());  // not before the next tick
    ASSERT_TRUE(test::runUntil([&] { return screen->canExtend(); }));
    EXPECT_FALSE(screen->expiryLine().isEmpty());
}

// Only the card whose helper was chosen shows that the choice is on its way, and only until it ends.
TEST_F(MyRequestTest, TheCardOfTheChosenHelperWaitsForItsChoice) {
    auto screen = shownOpen();
    // Collects the flag of each card in row order, so {false, true} means that the second card,
    // response 102, is waiting.
    const auto choosing = [&] {
        QList<bool> flags;
        for (const ui::screens::ResponseRow& row : screen->responses())
            flags << row.choosing;
        return flags;
    };
    ASSERT_EQ(choosing(), (QList<bool>{false, false}));
    service.route("POST", "/api/requests/7/choose",
                  Answer::json(409, R"({"error":"taken","message":"Помощник уже занят"})"));
    serve("POST", "/api/requests/7/extend", open(2));
    // Both writes are held back, so the choice and the extension are under way together and the
    // cards can be examined while neither has answered.
    service.holdWrites();
    QSignalSpy rowChanged(screen->responseList(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(screen->responseList(), &QAbstractItemModel::modelReset);
    screen->choose(102);
    EXPECT_EQ(choosing(), (QList<bool>{false, true}));
    ASSERT_EQ(rowChanged.count(), 1) << "the card is told, and only its own";
    // The first argument of dataChanged is the index of the first changed row; here it must be row
    // 1, the card of response 102.
    EXPECT_EQ(rowChanged[0][0].value<QModelIndex>().row(), 1);
    EXPECT_EQ(reset.count(), 0) << "no card is made again";
    screen->extend();
    EXPECT_EQ(rowChanged.count(), 1) << "another call changes no card";
    ASSERT_TRUE(test::runUntil([&] { return service.heldWrites() == 2; }));
    service.releaseWrites();
    ASSERT_TRUE(test::runUntil([&] { return screen->waiting().isEmpty(); }));
    EXPECT_EQ(choosing(), (QList<bool>{false, false}));
    // The extension has succeeded meanwhile, yet the refusal of the choice stays visible with the
    // service's own words. The card's flag is gone as well, so the helper can be chosen again.
    EXPECT_EQ(screen->error(), u"Помощник уже занят");
}

TEST_F(MyRequestTest, ChoosingOnceThenWithdrawingTheChoice) {
    serve("GET", "/api/requests/7", open(1));
    service.route("POST", "/api/requests/7/choose", Answer::json(200, model::encode(chosen())).delayed(50));
    auto screen = shown();
    ASSERT_TRUE(loaded(*screen));
    ASSERT_EQ(screen->responses().size(), 1);
    ASSERT_TRUE(settled());
    // Reads made after the choice must agree with it; an answer that still said open would
    // contradict the state the test waits for.
    serve("GET", "/api/requests/7", chosen());
    screen->choose(101);
    ASSERT_TRUE(test::runUntil([&] { return screen->state() == u"chosen"; }));
    ASSERT_EQ(sent("POST", "/api/requests/7/choose").size(), 1);
    EXPECT_EQ(sent("POST", "/api/requests/7/choose")[0].body, R"({"responseId":101})");
    EXPECT_EQ(repo.active()->state, model::RequestState::CHOSEN);
    // The list holds the responses still waiting, and the only one has just been chosen, so it
    // becomes empty although the request still carries that response.
    EXPECT_TRUE(screen->responses().isEmpty());
    EXPECT_TRUE(screen->contact().trackLine.startsWith(Strings::get(u"my.track"_s)));

    ASSERT_TRUE(settled());
    serve("POST", "/api/requests/7/unchoose", open(1));
    serve("GET", "/api/requests/7", open(1));
    screen->unchooseQuestion()->ask();
    EXPECT_TRUE(screen->unchooseQuestion()->asked());
    screen->unchoose();
    // The question closes within the call itself, before the service has answered the withdrawal.
    // The state turns to open only with the answer, and the meeting code disappears with it.
    EXPECT_FALSE(screen->unchooseQuestion()->asked());
    ASSERT_TRUE(test::runUntil([&] { return screen->state() == u"open"; }));
    EXPECT_EQ(screen->responses().size(), 1);
    EXPECT_EQ(screen->contact().meetCode, u""_s);
}

TEST_F(MyRequestTest, CallingTheHelperDialsOnlyPlusAndDigits) {
    serve("GET", "/api/requests/7", chosen());
    auto screen = shown();
    ASSERT_TRUE(loaded(*screen));
    screen->callHelper();
    screen->dial(u"звоните"_s);
    screen->dial(u"112"_s);
    // Two numbers from three calls: the word without a digit is not dialled at all, 112 goes out
    // unchanged, and the helper's number loses its formatting but keeps the plus.
    EXPECT_EQ(platform.dialled, (QStringList{u"+79001234567"_s, u"112"_s}));
}

TEST_F(MyRequestTest, ClosingActionsAndWhatTheRepositoryKeeps) {
    const auto closed = [](model::RequestState state, std::optional<model::Outcome> outcome) {
        model::RequestDto r = chosen();
        r.state = state;
        r.outcome = outcome;
        return r;
    };
    // Completing leads to the confirmed state, which is still active and not closed. Cancelling
    // and solving remotely close the request, so the repository lets go of it and the screen shows
    // its closed branch.
    const struct {
        const char* name;
        std::function<void(MyRequestScreenModel&)> act;
        QByteArray path;
        model::RequestDto answer;
        QByteArray body;
        bool activeKept;
        bool closedBranch;
    } cases[] = {
        {"complete", [](auto& s) { s.complete(Completion::Helped); }, "/api/requests/7/complete",
         closed(model::RequestState::CONFIRMED, std::nullopt), R"({"result":"helped"})", true, false},
        {"cancel",
         [](auto& s) {
             s.cancellation()->select(u"outside"_s);
             s.cancellation()->question()->ask();
             s.cancellation()->cancel();
         },
         "/api/requests/7/cancel", closed(model::RequestState::CANCELLED, model::Outcome::CANCELLED),
         R"({"reason":"outside"})", false, true},
        {"solved", [](auto& s) { s.solvedRemotely(); }, "/api/requests/7/solved-remotely",
         closed(model::RequestState::SOLVED_REMOTELY, model::Outcome::SOLVED_REMOTELY), "", false, true},
    };
    for (const auto& c : cases) {
        serve("GET", "/api/requests/7", chosen());
        serve("POST", c.path, c.answer);
        // The rounds share one repository, and the first leaves its request active. Clearing it
        // lets each round begin without one, so the check of what is kept depends on that round
        // alone.
        test::serviceSaysActive(repo, std::nullopt);
        auto screen = shown();
        ASSERT_TRUE(loaded(*screen)) << c.name;
        ASSERT_TRUE(settled());
        const qsizetype before = sent("POST", c.path).size();
        serve("GET", "/api/requests/7", c.answer);  // the service's view from now on
        c.act(*screen);
        c.act(*screen);  // a second tap while the first runs
        ASSERT_TRUE(test::runUntil([&] { return screen->state() == model::db(c.answer.state); })) << c.name;
        ASSERT_TRUE(settled());
        EXPECT_EQ(screen->state(), model::db(c.answer.state)) << c.name;
        const QList<test::RecordedRequest> posts = sent("POST", c.path);
        EXPECT_EQ(posts.last().body, c.body) << c.name;
        // The first tap does not block the second: both are sent, and the second answer leaves the
        // screen in the same state. The difference is taken against the count before the round.
        EXPECT_EQ(posts.size() - before, 2) << c.name << ": each tap sends";
        EXPECT_EQ(repo.active().has_value(), c.activeKept) << c.name;
        EXPECT_EQ(screen->closed(), c.closedBranch) << c.name;
        EXPECT_FALSE(screen->cancellation()->question()->asked());
    }
}

TEST_F(MyRequestTest, ClosedRequestOffersTheReviewUntilGiven) {
    model::RequestDto done = chosen();
    done.state = model::RequestState::DONE;
    done.outcome = model::Outcome::HELPED;
    done.rewardRub = 300;
    serve("GET", "/api/requests/7", done);
    // The flag is set only after the first route was served, so the load still reports no review
    // while the answer to the review reports one. That difference is what makes the review block
    // disappear.
    done.myReviewGiven = true;
    serve("POST", "/api/requests/7/reviews", done);
    auto screen = shown();
    ASSERT_TRUE(loaded(*screen));
    EXPECT_TRUE(screen->closed());
    EXPECT_EQ(screen->closedLine(), u"300 ₽ · Помогли"_s);
    EXPECT_TRUE(screen->showReview());
    screen->review(4, u"Спасибо"_s);
    ASSERT_TRUE(test::runUntil([&] { return !screen->showReview(); }));
    EXPECT_EQ(sent("POST", "/api/requests/7/reviews")[0].body, R"({"score":4,"text":"Спасибо"})");
}

// The review and the question being written wait for the user's return to their request, however
// the screen was left; another request's screen starts blank, and a review once sent is not there again.
TEST_F(MyRequestTest, TheReviewAndTheQuestionBeingWrittenAreThereAgainOnReturn) {
    model::RequestDto done = chosen();
    done.state = model::RequestState::DONE;
    serve("GET", "/api/requests/7", done);
    model::RequestDto other = done;
    other.id = 8;
    serve("GET", "/api/requests/8", other);
    // Reads the score, the comment and the question together, so a single comparison covers
    // everything the user may have been writing.
    const auto typed = [](const MyRequestScreenModel& screen) {
        return std::tuple(screen.reviewForm()->score(), screen.reviewForm()->comment(), screen.assistant()->question());
    };
    const auto blank = std::tuple(5, QString(), QString());

    auto screen = shown();
    ASSERT_TRUE(loaded(*screen));
    screen->reviewForm()->setScore(2);
    screen->reviewForm()->setComment(u"Долго ехал"_s);
    screen->assistant()->setQuestion(u"Что дальше?"_s);
    // Destroying the screen stands for leaving it. What was typed has to live outside the screen
    // and be kept by request, as the next line shows: the screen of request 8 starts with a score
    // of 5 and empty texts.
    screen.reset();
    EXPECT_EQ(typed(*shown(60000, 8)), blank);

    screen = shown();
    // Checked before the request has loaded, so the drafts must be back as soon as the screen is
    // set up and may not depend on the service.
    EXPECT_EQ(typed(*screen), std::tuple(2, u"Долго ехал"_s, u"Что дальше?"_s));
    ASSERT_TRUE(loaded(*screen));
    done.myReviewGiven = true;
    serve("POST", "/api/requests/7/reviews", done);
    screen->review(2, u"Долго ехал"_s);
    ASSERT_TRUE(test::runUntil([&] { return !screen->showReview(); }));
    screen.reset();
    // Only the score is compared: the typed question was never sent, so it is no part of what
    // sending the review clears. The 2 typed before must be back at the starting value of 5.
    EXPECT_EQ(std::get<0>(typed(*shown())), 5);
}

TEST_F(MyRequestTest, AskingTheAssistantTrimsAndReloadsTheDialogue) {
    auto screen = shownAnswering();
    ASSERT_TRUE(screen && settled()) << "the entry's own dialogue is in before the service's changes";
    ui::screens::AssistantSectionModel& assistant = *screen->assistant();
    // A question of spaces alone counts as empty and cannot be asked. The next one is sent without
    // its outer spaces, as the body checked below shows.
    assistant.setQuestion(u"   "_s);
    EXPECT_FALSE(assistant.canAsk());
    assistant.setQuestion(u"  Что делать? "_s);
    // Served before asking, because the dialogue is loaded again after the answer. The wait for
    // two lines can be met only by this new dialogue, since the old one had one line.
    serve("GET", "/api/requests/7/ai",
          QList<model::AiMessage>{{u"user"_s, u"Что делать?"_s, {}}, {u"assistant"_s, u"Ждать"_s, {}}});
    assistant.ask();
    ASSERT_TRUE(test::runUntil([&] { return assistant.lines().size() == 2; }));
    EXPECT_EQ(sent("POST", "/api/requests/7/answer")[0].body, R"({"text":"Что делать?"})");
    EXPECT_EQ(assistant.question(), u""_s);
    EXPECT_EQ(screen->title(), u"Сел аккумулятор"_s);
    EXPECT_EQ(assistant.lines()[0].text, u"Вы: Что делать?"_s);
}

TEST_F(MyRequestTest, AnAnswerThatSucceedsWhileTheDialogueFailsKeepsTheOldLines) {
    auto screen = shownAnswering();
    ASSERT_TRUE(screen && settled());
    ui::screens::AssistantSectionModel& assistant = *screen->assistant();
    ASSERT_EQ(assistant.lines().size(), 1);
    // Asking takes two calls, and only the second, the reload of the dialogue, fails. The question
    // was accepted, so its field is emptied and the new title is shown. Unlike on entry, the
    // failure is told, because the user is waiting for the reply.
    refuse("GET", "/api/requests/7/ai", 503, u"Ассистент недоступен"_s);
    assistant.setQuestion(u"Что делать?"_s);
    assistant.ask();
    ASSERT_TRUE(test::runUntil([&] { return !screen->error().isEmpty(); }));
    EXPECT_EQ(screen->error(), u"Ассистент недоступен"_s);
    EXPECT_EQ(assistant.question(), u""_s);
    EXPECT_EQ(screen->title(), u"Сел аккумулятор"_s);
    EXPECT_EQ(assistant.lines().size(), 1);
}

TEST_F(MyRequestTest, ExtendingAndCallingProsKeepTheAnswerAndHandItToTheRepository) {
    const struct {
        const char* name;
        // A pointer to a member function lets both actions run through the same steps; this works
        // because neither takes an argument.
        void (MyRequestScreenModel::*act)();
        QByteArray path;
    } cases[] = {{"extend", &MyRequestScreenModel::extend, "/api/requests/7/extend"},
                 {"pros", &MyRequestScreenModel::callPros, "/api/requests/7/pros"}};
    for (const auto& c : cases) {
        serve("GET", "/api/requests/7", open());
        test::serviceSaysActive(repo, std::nullopt);
        auto screen = shown();
        ASSERT_TRUE(loaded(*screen)) << c.name;
        ASSERT_TRUE(settled());
        model::RequestDto answered = open();
        answered.wave = 2;
        // QByteArrayView compares the characters; a plain == on two const char pointers would
        // compare their addresses. The name also serves as the title, by which the wait below
        // recognises that this case's answer has arrived.
        answered.prosCalled = QByteArrayView(c.name) == "pros";
        answered.aiCard.title = QString::fromLatin1(c.name);
        serve("POST", c.path, answered);
        (screen.get()->*c.act)();
        ASSERT_TRUE(test::runUntil([&] { return screen->title() == QString::fromLatin1(c.name); })) << c.name;
        EXPECT_EQ(screen->request()->wave, 2) << c.name;
        ASSERT_TRUE(repo.active().has_value()) << c.name;
        // The whole request is compared, so the repository must hold the answer itself and not
        // merely a request with the same id.
        EXPECT_EQ(*repo.active(), answered) << c.name;
    }
}

TEST_F(MyRequestTest, EveryActionGoesOutWhileAnotherIsOnItsWay) {
    using Action = test::ScreenAction<MyRequestScreenModel>;
    // The request served is open with one response, yet unchoose and complete are in the list too:
    // the model is expected to send what it is told, whatever the state.
    const QList<Action> actions = {
        {"extend", "POST", "/api/requests/7/extend", [](auto& s) { s.extend(); }},
        {"pros", "POST", "/api/requests/7/pros", [](auto& s) { s.callPros(); }},
        {"choose", "POST", "/api/requests/7/choose", [](auto& s) { s.choose(101); }},
        {"unchoose", "POST", "/api/requests/7/unchoose", [](auto& s) { s.unchoose(); }},
        {"ask", "POST", "/api/requests/7/answer",
         [](auto& s) {
             s.assistant()->setQuestion(u"Что делать?"_s);
             s.assistant()->ask();
         }},
        {"solved", "POST", "/api/requests/7/solved-remotely", [](auto& s) { s.solvedRemotely(); }},
        {"complete", "POST", "/api/requests/7/complete", [](auto& s) { s.complete(Completion::Helped); }},
        {"cancel", "POST", "/api/requests/7/cancel", [](auto& s) { s.cancellation()->cancel(); }},
        {"share", "GET", "/api/requests/7/share", [](auto& s) { s.share(); }},
        {"review", "POST", "/api/requests/7/reviews", [](auto& s) { s.review(5, QVariant()); }, true},
    };
    serve("GET", "/api/requests/7", open(1));
    // None of these routes ever answers, so the first action of a pair is certainly still under
    // way when the second is tried. An answer could also change the request and so blur the
    // result.
    for (const Action& action : actions)
        service.route(action.method, action.path, Answer::silence());
    // Entering anew gives a screen with its request loaded and no call under way, so calls left
    // over from an earlier pair do not count as part of the next.
    const std::function<std::unique_ptr<MyRequestScreenModel>()> enter = [this] {
        auto screen = shown();
        EXPECT_TRUE(loaded(*screen) && settled());
        return screen;
    };
    // An empty list means that no pair lost a call; otherwise the failure message shows the pairs
    // that did.
    EXPECT_EQ(test::pairsDropped(service, enter, actions), QStringList());
}

// Reviewing differs from the closing actions, where each tap sends: while the first review is
// unanswered, a second one is dropped. Another action, here sharing, still goes out.
TEST_F(MyRequestTest, AReviewIsSentOnceWhileItsFirstCallRuns) {
    model::RequestDto done = chosen();
    done.state = model::RequestState::DONE;
    serve("GET", "/api/requests/7", done);
    service.route("POST", "/api/requests/7/reviews", Answer::silence());
    auto screen = shown();
    ASSERT_TRUE(loaded(*screen));
    serve("GET", "/api/requests/7/share", model::ShareDto{u"https://velmora.example/r/abc"_s});
    screen->review(5, QVariant());
    ASSERT_TRUE(test::runUntil([&] { return sent("POST", "/api/requests/7/reviews").size() == 1; }));
    // The first review stays listed as pending for as long as the service is silent, and it is the
    // only action there.
    EXPECT_EQ(screen->pending(), QList<int>{int(ui::screens::MyRequestScreenModel::Action::Review)});
    screen->review(5, QVariant());
    screen->share();  // a call that goes out after the second tap would have
    ASSERT_TRUE(test::runUntil([&] { return !platform.shared.isEmpty(); }));
    EXPECT_EQ(sent("POST", "/api/requests/7/reviews").size(), 1);
}

// The open request built here is given no title, so the shared text takes the app's name. The
// platform receives the address and that text as a pair.
TEST_F(MyRequestTest, SharingFallsBackToTheAppsName) {
    serve("GET", "/api/requests/7", open());
    serve("GET", "/api/requests/7/share", model::ShareDto{u"https://velmora.example/r/abc"_s});
    auto screen = shown();
    ASSERT_TRUE(loaded(*screen));
    screen->share();
    ASSERT_TRUE(test::runUntil([&] { return !platform.shared.isEmpty(); }));
    EXPECT_EQ(platform.shared[0], (std::pair{u"https://velmora.example/r/abc"_s, Strings::get(u"appName"_s)}));
}

TEST_F(MyRequestTest, DraftGoesBackToCreationOnceAboveTheMap) {
    serve("GET", "/api/requests/7", request(kId, model::RequestState::DRAFT));
    auto screen = shown();
    ASSERT_TRUE(test::runUntil([&] { return !nav.asked().isEmpty(); }));
    // The retry loads the same draft a second time. The navigation must still have been asked only
    // once, or the creation screen would be opened twice.
    screen->retry();
    ASSERT_TRUE(settled());
    EXPECT_EQ(nav.asked(), QStringList{u"create AboveMap"_s});
}

TEST_F(MyRequestTest, EveryTextFromTheServiceReachesTheViewBounded) {
    for (const auto& hostile : test::hostileTexts()) {
        // The chosen state together with an available chat makes the screen fill as many parts as
        // possible at once: the contact, the conversation and the dialogue all carry the text
        // under test.
        model::RequestDto r = test::requestSaying(hostile.text, kId, model::RequestState::CHOSEN);
        r.isMine = true;
        r.chatAvailable = true;
        serve("GET", "/api/requests/7", r);
        serve("GET", "/api/requests/7/ai", QList<model::AiMessage>{{u"user"_s, hostile.text, {}}});
        serve("GET", "/api/requests/7/messages",
              QList<model::RequestMessageDto>{{1, false, u"text"_s, hostile.text, u"2026-12-15T09:00:00Z"_s}});
        auto screen = shown();
        // The contact, the dialogue and the messages come from separate loads, so each is waited
        // for. Checking earlier would find empty texts, which pass without proving anything.
        ASSERT_TRUE(test::runUntil([&] {
            return !screen->contact().name.isEmpty() && !screen->assistant()->lines().isEmpty() &&
                   screen->talk()->bubbles()->count() > 0;
        }));
        EXPECT_EQ(test::unboundedTexts(QVariant::fromValue<QObject*>(screen.get())), QStringList()) << hostile.name;
        // The list of waiting responses would be empty for a chosen request and the check would
        // pass on nothing. Back in the open state and with a pending response, it has a row that
        // carries the text.
        r.state = model::RequestState::OPEN;
        r.responses[0].status = model::ResponseStatus::PENDING;
        EXPECT_EQ(test::unboundedTexts(QVariant::fromValue(ui::screens::pendingResponses(r))), QStringList())
            << hostile.name;
        EXPECT_EQ(test::unboundedTexts(QVariant::fromValue(ui::screens::proRows(r))), QStringList()) << hostile.name;
    }
}

}  // namespace
