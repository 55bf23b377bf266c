/*
 * Drives RequestTalkModel, the conversation panel of one request, against a test service whose
 * answers each test sets by route. A panel gets its request through setRequest, which starts
 * loading the conversation; after that the tests emit events on the repo, edit and send text, and
 * wait in the event loop for the answers. A route has to be in place before the call it should
 * answer reaches the service. Time comes from the fixture's own clock, so closing moments are
 * exact.
 */
#include <gtest/gtest.h>

#include <QNetworkReply>
#include <QSignalSpy>

#include "model/Codec.h"
#include "strings/Strings.h"
#include "support/EventLoop.h"
#include "support/RepoHarness.h"
#include "support/RunTask.h"
#include "ui/HostileTexts.h"
#include "ui/components/RequestTalkModel.h"

using namespace velmora;
using namespace Qt::StringLiterals;
using test::Answer;
using ui::components::RequestTalkModel;
namespace components = ui::components;

namespace {

// Every closing time in the tests is chosen against this moment, 10:00 UTC.
const QDateTime kNow = QDateTime(QDate(2026, 12, 15), QTime(10, 0), Qt::UTC);
model::RequestMessageDto message(qint64 id, bool mine, std::optional<QString> text) {
    return {id, mine, QStringLiteral("text"), std::move(text), QStringLiteral("2026-12-15T09:00:00Z")};
}

// Ids count from 1 and the sides alternate, starting with the user. Both follow from the size of
// the list before the message is added: size 0 gives id 1 and mine, size 1 gives id 2 and the
// other side. Tests that depend on who wrote a message rely on this.
QByteArray conversation(std::initializer_list<QString> texts) {
    QList<model::RequestMessageDto> messages;
    for (const QString& text : texts)
        messages << message(messages.size() + 1, messages.size() % 2 == 0, text);
    return model::encode(messages);
}

// Events that concern no single request, such as "connected", carry no id.
model::SseEventDto event(QString type, std::optional<qint64> requestId) {
    model::SseEventDto event;
    event.type = std::move(type);
    event.requestId = requestId;
    return event;
}

// Holds the repo, the service and the clock that a panel needs. Request 7 is the one used
// throughout, and its conversation holds one message unless a test sets another route.
class RequestTalkModelTest : public ::testing::Test, protected test::RepoHarness {
protected:
    // The limits are a parameter so that a derived fixture can shorten them before the repo is
    // built.
    explicit RequestTalkModelTest(api::CallLimits limits = {}) : RepoHarness(data::RepoOptions{50}, limits) {
        service.route("GET", "/api/requests/7/messages", Answer::json(200, conversation({u"Еду"_s})));
    }

    static model::RequestDto talkable(qint64 id = 7, bool mine = true) {
        // The qualification is needed: the variable's own name is already in scope here and hides
        // the inherited function.
        model::RequestDto request = RepoHarness::request(id, model::RequestState::CHOSEN);
        request.chatAvailable = true;
        request.isMine = mine;
        return request;
    }

    // The clock is read through the fixture each time, so a test can move `now` after the panel is
    // made and the panel sees it. The panel refers to the repo and the fixture, and must be gone
    // before them.
    std::unique_ptr<RequestTalkModel> shownWith(const model::RequestDto& request) {
        auto talk = std::make_unique<RequestTalkModel>(repo, [this] { return now; });
        talk->setRequest(request);
        return talk;
    }

    // Calls of the conversation still waiting for their answer. A call leaves at once when it is
    // made, so this also tells synchronously whether something was asked.
    qsizetype inFlight() const {
        // Replies are children of the network manager that made them, so its children are the
        // calls. The events stream is left out because it stays open: counted in, it would keep
        // settled() from ever being true.
        const auto replies = network.findChildren<QNetworkReply*>();
        return std::count_if(replies.cbegin(), replies.cend(), [](const QNetworkReply* reply) {
            return !reply->isFinished() && !reply->url().path().endsWith(u"/events");
        });
    }

    // Waits for every call in flight, also those started meanwhile. A test whose service keeps
    // silent should wait for a narrower condition, as such a call stays in flight until its time
    // limit.
    bool settled() {
        return test::runUntil([this] { return inFlight() == 0; });
    }

    // Counts what has reached the service since the test began, not what was just sent. Tests that
    // expect a number of new calls therefore take the count first or wait for it to grow. An empty
    // method matches GET and POST alike.
    qsizetype calls(QStringView pathEnd, QByteArrayView method = {}) const {
        return std::count_if(service.requests().cbegin(), service.requests().cend(), [&](const auto& request) {
            return request.path().endsWith(pathEnd.toUtf8()) && (method.isEmpty() || request.method == method);
        });
    }

    QStringList shownTexts(RequestTalkModel& talk) const {
        QStringList texts;
        for (const components::TalkBubble& bubble : talk.bubbles()->rows())
            texts << bubble.text;
        return texts;
    }

    QDateTime now = kNow;
};

TEST_F(RequestTalkModelTest, NoConversationDrawsAndAsksNothingUntilItBecomesAvailable) {
    model::RequestDto request = talkable();
    request.chatAvailable = false;
    auto talk = shownWith(request);
    // Work that was only queued gets its turn here, so a count of zero means that nothing was
    // asked, not that it is yet to come.
    test::runQueued();
    EXPECT_FALSE(talk->shown());
    EXPECT_EQ(replies.started("/api/requests/7/messages"), 0);

    Q_EMIT repo.eventReceived(event(QStringLiteral("message.new"), 7));
    test::runQueued();
    EXPECT_EQ(replies.started("/api/requests/7/messages"), 0);

    // The flag alone starts the load, in the same panel, with no event needed.
    request.chatAvailable = true;
    talk->setRequest(request);
    ASSERT_TRUE(test::runUntil([&] { return !talk->empty(); }));
    EXPECT_TRUE(talk->shown());
    EXPECT_EQ(shownTexts(*talk), QStringList{u"Еду"_s});
}

// The conversation is closed as soon as the clock reaches the closing time, not only after it. At
// 10:00 one millisecond ahead is still open, while 13:00+03:00 is the same instant and closed. A
// time that cannot be read counts as no closing time.
TEST_F(RequestTalkModelTest, WritableUntilTheClosingMomentItself) {
    const struct {
        std::optional<QString> closesAt;
        bool open;
    } cases[] = {
        {std::nullopt, true},
        {u"скоро"_s, true},
        {u"2026-12-15T09:00:00"_s, true},  // no offset: not a time at all
        {u"2026-12-15T10:00:00.001Z"_s, true},
        {u"2026-12-15T13:00:00+03:00"_s, false},  // the very moment, in another zone
        {u"2026-12-15T09:59:59Z"_s, false},
    };
    for (const auto& c : cases) {
        model::RequestDto request = talkable();
        request.chatClosesAt = c.closesAt;
        auto talk = shownWith(request);
        EXPECT_EQ(talk->open(), c.open) << c.closesAt.value_or(u"none"_s).toStdString();
    }
}

TEST_F(RequestTalkModelTest, ClosingIsTestedAgainWhenTheRequestOrAnEventComes) {
    model::RequestDto request = talkable();
    request.chatClosesAt = u"2026-12-15T10:05:00Z"_s;
    auto talk = shownWith(request);
    // The spy is attached once the panel is already open, so it counts only the closing.
    QSignalSpy open(talk.get(), &RequestTalkModel::openChanged);
    EXPECT_TRUE(talk->open());

    // 300 seconds bring the clock exactly to 10:05. Moving it tells the panel nothing by itself;
    // the event does, although its type has nothing to do with messages.
    now = kNow.addSecs(300);
    Q_EMIT repo.eventReceived(event(QStringLiteral("track.point"), 7));
    EXPECT_EQ(open.count(), 1);
    EXPECT_FALSE(talk->open());
}

// The report's question belongs to the report button, which a closed conversation does not show.
TEST_F(RequestTalkModelTest, TheReportQuestionClosesWithTheConversation) {
    model::RequestDto request = talkable();
    request.chatClosesAt = u"2026-12-15T10:05:00Z"_s;
    auto talk = shownWith(request);
    talk->reportQuestion()->ask();
    // The same event as below, sent before the closing time, shows that it is the time and not the
    // event that closes the question.
    Q_EMIT repo.eventReceived(event(QStringLiteral("track.point"), 7));
    EXPECT_TRUE(talk->reportQuestion()->asked()) << "still open";

    now = kNow.addSecs(300);
    Q_EMIT repo.eventReceived(event(QStringLiteral("track.point"), 7));
    EXPECT_FALSE(talk->open());
    EXPECT_FALSE(talk->reportQuestion()->asked());
}

// The report's answer is the request as the service holds it after the report: it reaches the store,
// from which the request's view shows it, and a later copy of the request shows as that copy says.
TEST_F(RequestTalkModelTest, AReportsAnswerReachesTheStoreAndALaterCopyShowsAsItSays) {
    model::RequestDto closed = talkable();
    closed.chatClosesAt = u"2026-12-15T09:00:00Z"_s;
    service.route("POST", "/api/requests/7/report", Answer::json(200, model::encode(closed)));
    data::RequestStore& store = repo.requests();
    store.watch(7);
    auto talk = shownWith(talkable());
    // The view of the request, which hands the panel the store's copy.
    QObject::connect(&store, &data::RequestStore::requestChanged, talk.get(),
                     [&](qint64 id) { talk->setRequest(*store.find(id)); });

    // Asking and dismissing sends nothing. The panel's first load is waited for as well, so a
    // report sent by mistake would have arrived by the time of the count.
    talk->reportQuestion()->ask();
    EXPECT_TRUE(talk->reportQuestion()->asked());
    talk->reportQuestion()->dismiss();
    EXPECT_FALSE(talk->reportQuestion()->asked());
    ASSERT_TRUE(settled());
    EXPECT_EQ(calls(u"/report"), 0);

    // report() closes its question at once, without waiting for the answer. The conversation
    // closes only when the answer has gone through the store and come back by setRequest, since
    // its closing time lies an hour before the clock.
    talk->reportQuestion()->ask();
    talk->report();
    EXPECT_FALSE(talk->reportQuestion()->asked());
    ASSERT_TRUE(test::runUntil([&] { return !talk->open(); }));
    ASSERT_NE(store.find(7), nullptr);
    EXPECT_EQ(*store.find(7), closed);

    // This copy has no closing time, so the panel has to open again: the report leaves no mark of
    // its own in it.
    talk->setRequest(talkable());  // a later copy, whose conversation is open again
    EXPECT_TRUE(talk->open());
    store.unwatch(7);
}

TEST_F(RequestTalkModelTest, ShowsTheLastThirtyInTheServiceOrder) {
    QList<model::RequestMessageDto> messages;
    // One message more than the panel shows, so id 1 falls out and the bubbles run from 2 to 31.
    // Every third is the user's, which makes bubbles[1], id 3, theirs. The last has no text and is
    // drawn as an ellipsis.
    for (int i = 1; i <= 31; ++i)
        messages << message(i, i % 3 == 0, i == 31 ? std::nullopt : std::optional(QString::number(i)));
    service.route("GET", "/api/requests/7/messages", Answer::json(200, model::encode(messages)));
    auto talk = shownWith(talkable());
    ASSERT_TRUE(test::runUntil([&] { return !talk->empty(); }));

    const QList<components::TalkBubble>& bubbles = talk->bubbles()->rows();
    ASSERT_EQ(bubbles.size(), 30);
    EXPECT_EQ(bubbles.first().id, 2);
    EXPECT_EQ(bubbles.first().text, u"2"_s);
    EXPECT_EQ(bubbles[1].mine, true);  // the third message
    EXPECT_EQ(bubbles.last().text, u"…"_s);
}

// The replies offered depend on isMine: the user who asked for help gets phrases for waiting, the
// other side phrases for being on the way.
TEST_F(RequestTalkModelTest, QuickRepliesOfTheUsersSide) {
    EXPECT_EQ(shownWith(talkable(7, true))->quickReplies(),
              (QStringList{u"Жду вас"_s, u"Стою у машины"_s, u"Вижу вас"_s, u"Не вижу вас — где вы?"_s}));
    EXPECT_EQ(shownWith(talkable(7, false))->quickReplies(),
              (QStringList{u"Выехал"_s, u"Буду через 5 минут"_s, u"Я на месте"_s, u"Вижу вас"_s}));
}

TEST_F(RequestTalkModelTest, OnlyANewMessageOfThisRequestReloads) {
    auto talk = shownWith(talkable());
    ASSERT_TRUE(settled());
    // The number of calls each event must start. The type has to match in case too, and an event
    // without a request id does not count as one about this request.
    const struct {
        model::SseEventDto event;
        qsizetype reloads;
    } cases[] = {
        {event(QStringLiteral("message.new"), 7), 1},
        {event(QStringLiteral("message.new"), 7), 1},  // equal to the last one: still a new message
        {event(QStringLiteral("message.new"), 8), 0},
        {event(QStringLiteral("message.new"), std::nullopt), 0},
        {event(QStringLiteral("request.updated"), 7), 0},
        {event(QStringLiteral("Message.new"), 7), 0},
    };
    for (const auto& c : cases) {
        Q_EMIT repo.eventReceived(c.event);
        // Read straight after the event, as the call leaves at once. Settling afterwards brings
        // the count back to zero for the next row.
        EXPECT_EQ(inFlight(), c.reloads) << c.event.type.toStdString();
        ASSERT_TRUE(settled());
    }
}

// Messages written while the events stream was down were never announced: a new stream is the only sign.
TEST_F(RequestTalkModelTest, ANewStreamLoadsTheConversationAgain) {
    auto talk = shownWith(talkable());
    ASSERT_TRUE(settled());
    // This event names no request and still starts a load, unlike a "message.new" without an id.
    Q_EMIT repo.eventReceived(event(QStringLiteral("connected"), std::nullopt));
    EXPECT_EQ(inFlight(), 1);
}

// A quick exchange, or a service that repeats itself, announces many messages at once: the list is
// asked for once in flight and once more behind it, and the last one shows what the last event told.
TEST_F(RequestTalkModelTest, ABurstOfNewMessagesCostsAFewLoads) {
    auto talk = shownWith(talkable());
    ASSERT_TRUE(settled());
    const qsizetype before = calls(u"/messages");
    // The delay keeps the first load unanswered while all 50 events come in, so they have to share
    // the one load that follows: 2 calls, not 50.
    service.route("GET", "/api/requests/7/messages",
                  Answer::json(200, conversation({u"Еду"_s, u"Уже близко"_s})).delayed(100));
    for (int i = 0; i < 50; ++i)
        Q_EMIT repo.eventReceived(event(QStringLiteral("message.new"), 7));
    ASSERT_TRUE(test::runUntil([&] { return shownTexts(*talk).size() == 2 && calls(u"/messages") == before + 2; }));
    // The count is taken again once nothing is in flight, to catch a third load that started late.
    ASSERT_TRUE(settled());
    EXPECT_EQ(calls(u"/messages"), before + 2);
}

TEST_F(RequestTalkModelTest, LatestEventAboutThisConversationLoadsOnceMore) {
    service.route("GET", "/api/events",
                  Answer::eventStream().event(R"({"type":"message.new","requestId":7})").keepOpen());
    test::runTask(repo.afterLogin());
    // The event has to be in before the panel exists; otherwise it would come as an ordinary new
    // message and not as the latest one the repo remembers.
    ASSERT_TRUE(test::runUntil([&] { return repo.events().has_value(); }));
    auto talk = shownWith(talkable());
    // One call is the panel's own first load, the other is for the remembered event.
    EXPECT_EQ(inFlight(), 2);
}

TEST_F(RequestTalkModelTest, AnOlderListAnsweringLastIsNotShown) {
    service.route("GET", "/api/requests/7/messages", Answer::json(200, conversation({u"старое"_s})).delayed(200));
    auto talk = shownWith(talkable());
    // The first call must have reached the service before the route changes, or it would be given
    // the new list. With its answer held back for 200 ms, the older list can come in after the
    // newer one.
    ASSERT_TRUE(test::runUntil([&] { return calls(u"/messages") == 1; }));
    service.route("GET", "/api/requests/7/messages", Answer::json(200, conversation({u"старое"_s, u"новое"_s})));
    Q_EMIT repo.eventReceived(event(QStringLiteral("message.new"), 7));
    ASSERT_TRUE(settled());
    EXPECT_EQ(shownTexts(*talk), (QStringList{u"старое"_s, u"новое"_s}));
}

TEST_F(RequestTalkModelTest, SendingTypedTextAndQuickReplies) {
    service.route("POST", "/api/requests/7/messages", Answer::json(200, conversation({u"Еду"_s, u"Жду"_s})));
    auto talk = shownWith(talkable());
    ASSERT_TRUE(settled());

    // Blanks alone cannot be sent, and send() then does nothing: the bodies at the end hold no
    // such message. Text with something in it goes out exactly as typed, outer blanks included.
    talk->edit(u"   "_s);
    EXPECT_FALSE(talk->canSend());
    talk->send();
    talk->edit(u" Жду "_s);
    EXPECT_TRUE(talk->canSend());
    talk->send();
    // The answer to a send is the whole conversation, which replaces the list without another
    // load.
    ASSERT_TRUE(test::runUntil([&] { return talk->messages().size() == 2; }));
    EXPECT_EQ(talk->text(), u""_s);

    // A quick reply goes as it is and, once it is in, clears what was being typed.
    talk->edit(u"черновик"_s);
    talk->sendQuick(u"Вижу вас"_s);
    ASSERT_TRUE(settled());
    EXPECT_EQ(talk->text(), u""_s);

    QList<QByteArray> bodies;
    for (const auto& request : service.requests())
        if (request.method == "POST")
            bodies << request.body;
    EXPECT_EQ(bodies,
              (QList<QByteArray>{R"({"text":" Жду ","kind":"text"})", R"({"text":"Вижу вас","kind":"quick"})"}));
}

TEST_F(RequestTalkModelTest, DictatedTextGoesAsVoiceUntilItIsEdited) {
    service.route("POST", "/api/requests/7/messages", Answer::json(200, conversation({u"Еду"_s})));
    // An interim result and then the final one. The final text replaces the interim one and is not
    // added to it.
    platform.speechResults = {{u"Жду у"_s, false}, {u"Жду у заправки"_s, true}};
    auto talk = shownWith(talkable());
    EXPECT_FALSE(talk->speechAvailable());
    // Turned on after the panel was made: availability is asked of the platform each time, not
    // remembered.
    platform.speech = true;
    EXPECT_TRUE(talk->speechAvailable());

    const struct {
        QString typedAfter;  // appended by hand after the dictation; empty: sent as dictated
        QByteArray body;
    } cases[] = {
        {{}, R"({"text":"Жду у заправки","kind":"voice"})"},
        {u"!"_s, R"({"text":"Жду у заправки!","kind":"text"})"},
    };
    for (const auto& c : cases) {
        // The platform gives its results within this call, so the text is there on the next line.
        talk->toggleListening();
        EXPECT_EQ(talk->text(), u"Жду у заправки"_s);
        EXPECT_TRUE(talk->voice());
        EXPECT_FALSE(talk->listening());  // the dictation has ended
        // Even one added character makes the message a typed one, so its kind changes from voice
        // to text.
        if (!c.typedAfter.isEmpty())
            talk->edit(talk->text() + c.typedAfter);
        talk->send();
        ASSERT_TRUE(settled());
        EXPECT_EQ(service.requests().last().body, c.body);
        EXPECT_EQ(talk->text(), u""_s);
        EXPECT_FALSE(talk->voice());
    }
}

// No busy flag holds the panel: a typed message and quick replies go side by side, and a double tap
// sends each of them once.
TEST_F(RequestTalkModelTest, SendsRunSideBySideEachWaitingOnlyForItself) {
    // With no answer, every send stays on its way for the whole test, so the repeated ones meet a
    // send still pending. Of the five calls below only three reach the service.
    service.route("POST", "/api/requests/7/messages", Answer::silence());
    auto talk = shownWith(talkable());
    ASSERT_TRUE(settled());
    talk->edit(u"Жду"_s);
    talk->send();
    EXPECT_TRUE(talk->sending());
    EXPECT_FALSE(talk->canSend());
    talk->send();
    talk->sendQuick(u"Вижу вас"_s);
    talk->sendQuick(u"Вижу вас"_s);
    talk->sendQuick(u"Стою у машины"_s);
    EXPECT_EQ(talk->quickSending(), (QStringList{u"Вижу вас"_s, u"Стою у машины"_s}));
    ASSERT_TRUE(test::runUntil([&] { return calls(u"/messages", "POST") == 3; }));
    QList<QByteArray> bodies;
    for (const auto& request : service.requests())
        if (request.method == "POST")
            bodies << request.body;
    EXPECT_EQ(bodies, (QList<QByteArray>{R"({"text":"Жду","kind":"text"})", R"({"text":"Вижу вас","kind":"quick"})",
                                         R"({"text":"Стою у машины","kind":"quick"})"}));
}

TEST_F(RequestTalkModelTest, AQuickReplyLeavesTheInputToATypedMessageStillOnItsWay) {
    service.route("POST", "/api/requests/7/messages", Answer::silence());
    auto talk = shownWith(talkable());
    ASSERT_TRUE(settled());
    talk->edit(u"Жду"_s);
    talk->send();
    // The typed message must have reached the silent route before it is replaced, or it would
    // receive the answer meant for the quick reply.
    ASSERT_TRUE(test::runUntil([&] { return calls(u"/messages", "POST") == 1; }));

    // Should the typed message fail, its text is still there to be sent again.
    service.route("POST", "/api/requests/7/messages", Answer::json(200, conversation({u"Еду"_s, u"Вижу вас"_s})));
    talk->sendQuick(u"Вижу вас"_s);
    ASSERT_TRUE(test::runUntil([&] { return talk->quickSending().isEmpty(); }));
    EXPECT_EQ(talk->messages().size(), 2);
    // A quick reply clears the input only when no typed message is pending. Here the text still
    // belongs to the send that is not answered.
    EXPECT_EQ(talk->text(), u"Жду"_s);
    EXPECT_TRUE(talk->sending());
}

TEST_F(RequestTalkModelTest, TextTypedWhileItsMessageIsOnItsWayIsKept) {
    // The delay leaves time to edit before the answer. The field is emptied only if it still holds
    // what was sent; here it has grown, so it stays and can be sent as a message of its own.
    service.route("POST", "/api/requests/7/messages", Answer::json(200, conversation({u"Жду"_s})).delayed(100));
    auto talk = shownWith(talkable());
    talk->edit(u"Жду"_s);
    talk->send();
    talk->edit(u"Жду у заправки"_s);
    ASSERT_TRUE(test::runUntil([&] { return !talk->sending(); }));
    EXPECT_EQ(calls(u"/messages", "POST"), 1);
    EXPECT_EQ(talk->text(), u"Жду у заправки"_s);
    EXPECT_TRUE(talk->canSend());
}

// The events stream can bring the user's message into the conversation before the send's own answer is
// back: the field empties then, only for that very message, so that what is typed next starts afresh.
TEST_F(RequestTalkModelTest, TheInputEmptiesOnceTheConversationShowsItsMessageArrived) {
    const struct {
        const char* name;
        std::initializer_list<QString> before;  // messages alternate, the user's first
        std::initializer_list<QString> after;
        // For the field to empty, the list must hold a message by the user, with the sent text,
        // that was not there before the send. In the second row "Жду" is there but is the old id
        // 1; in the third it is id 2, written by the other side.
        bool emptied;
    } cases[] = {
        {"the user's message arrived", {u"Еду"_s}, {u"Еду"_s, u"Ок"_s, u"Жду"_s}, true},
        {"only an earlier one like it is there", {u"Жду"_s}, {u"Жду"_s, u"Ок"_s}, false},
        {"the other side wrote the same", {u"Еду"_s}, {u"Еду"_s, u"Жду"_s}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service.route("GET", "/api/requests/7/messages", Answer::json(200, conversation(c.before)));
        service.route("POST", "/api/requests/7/messages", Answer::silence());
        auto talk = shownWith(talkable());
        ASSERT_TRUE(settled());
        talk->edit(u"Жду"_s);
        talk->send();
        ASSERT_TRUE(test::runUntil([&] { return talk->sending(); }));
        // Changed only after the first load has settled, so the panel knows the earlier list and
        // can tell a new message from an old one.
        service.route("GET", "/api/requests/7/messages", Answer::json(200, conversation(c.after)));
        Q_EMIT repo.eventReceived(event(QStringLiteral("message.new"), 7));
        ASSERT_TRUE(test::runUntil([&] { return talk->messages().size() == qsizetype(c.after.size()); }));
        EXPECT_EQ(talk->text(), c.emptied ? QString() : u"Жду"_s);
        EXPECT_TRUE(talk->sending()) << "its own answer is still awaited";
    }
}

TEST_F(RequestTalkModelTest, FailedSendKeepsTheInputAndTheNextCallClearsTheError) {
    // A refusal settles the matter: the message was not accepted, so the text is kept, the
    // service's own wording is shown and the conversation is not loaded again.
    service.route("POST", "/api/requests/7/messages",
                  Answer::json(409, R"({"error":"chat_closed","message":"Переписка закрыта"})"));
    auto talk = shownWith(talkable());
    ASSERT_TRUE(settled());
    talk->edit(u"Жду"_s);
    talk->send();
    ASSERT_TRUE(test::runUntil([&] { return !talk->error().isEmpty(); }));
    EXPECT_EQ(talk->error(), u"Переписка закрыта"_s);
    EXPECT_EQ(talk->text(), u"Жду"_s);
    EXPECT_EQ(talk->messages().size(), 1);
    EXPECT_EQ(calls(u"/messages", "GET"), 1) << "a refusal is an answer: nothing to ask again";

    // Starting a new load clears the error at once, before its answer is back.
    Q_EMIT repo.eventReceived(event(QStringLiteral("message.new"), 7));
    EXPECT_EQ(talk->error(), u""_s);
}

// The panel brings its line into view at every failure: the same refusal twice is told twice, and a
// refusal without a text of its own still says something.
TEST_F(RequestTalkModelTest, EveryFailedSendIsToldAndOneWithoutATextShowsTheGeneralOne) {
    service.route("POST", "/api/requests/7/messages", Answer::json(500, R"({"error":"x","message":""})"));
    auto talk = shownWith(talkable());
    ASSERT_TRUE(settled());
    talk->edit(u"Жду"_s);
    // The error text is the same both times, so only the count of failures shows the second one.
    // The text survives each failure, which is why send() can simply be called again.
    for (int i = 1; i <= 2; ++i) {
        talk->send();
        ASSERT_TRUE(test::runUntil([&] { return talk->failures() == i; })) << "failure " << i;
        EXPECT_EQ(talk->error(), Strings::get(u"common.failed"_s));
    }
}

// A send the service never answers gives up at the whole call's limit, short here.
class RequestTalkTimeoutTest : public RequestTalkModelTest {
protected:
    // The limits have to go through the base constructor, as the repo is built with them.
    RequestTalkTimeoutTest() : RequestTalkModelTest(api::CallLimits{.wholeRequestMs = 3000, .connectMs = 3000}) {}
};

// Without an answer the panel cannot know whether its message arrived, so it loads the
// conversation and looks. If the message is there, the send counts as done: the field empties and
// no error shows. If not, the text stays and the error is told.
TEST_F(RequestTalkTimeoutTest, ASendWithoutAnAnswerKeepsTheTextOnlyWhenTheMessageDidNotArrive) {
    const struct {
        const char* name;
        Answer send;
        QByteArray conversationAfter;
        QString textAfter;
        bool error;
    } cases[] = {
        {"timed out but delivered", Answer::silence(), conversation({u"Еду"_s, u"Ок"_s, u"Жду"_s}), u""_s, false},
        {"cut off before it arrived", Answer::hangUp(), conversation({u"Еду"_s}), u"Жду"_s, true},
    };
    for (const auto& c : cases) {
        service.route("GET", "/api/requests/7/messages", Answer::json(200, conversation({u"Еду"_s})));
        auto talk = shownWith(talkable());
        ASSERT_TRUE(settled()) << c.name;
        service.route("POST", "/api/requests/7/messages", c.send);
        service.route("GET", "/api/requests/7/messages", Answer::json(200, c.conversationAfter));
        // Taken after the first load, so the one extra call can only be the check that follows the
        // lost answer.
        const qsizetype loads = calls(u"/messages", "GET");
        talk->edit(u"Жду"_s);
        talk->send();
        // The text, the error and the list are read straight after this, so the check has to be
        // finished by the time sending() ends.
        ASSERT_TRUE(test::runUntil([&] { return !talk->sending(); })) << c.name;
        EXPECT_EQ(calls(u"/messages", "GET"), loads + 1) << c.name << ": the conversation is asked";
        EXPECT_EQ(talk->text(), c.textAfter) << c.name;
        EXPECT_EQ(!talk->error().isEmpty(), c.error) << c.name;
        // Each encoded message has one "id" key, so counting the keys gives the number of
        // messages.
        EXPECT_EQ(talk->messages().size(), c.conversationAfter.count("\"id\"")) << c.name;
    }
}

TEST_F(RequestTalkModelTest, ConversationThatGoesAwayForgetsEverything) {
    // The answer is held back so that the send is still pending when the conversation goes away.
    // The panel must drop the pending state at once, together with the list and the text.
    service.route("POST", "/api/requests/7/messages", Answer::json(200, "[]").delayed(100));
    auto talk = shownWith(talkable());
    ASSERT_TRUE(test::runUntil([&] { return !talk->empty(); }));
    talk->edit(u"Жду"_s);
    talk->send();
    model::RequestDto gone = talkable();
    gone.chatAvailable = false;
    talk->setRequest(gone);
    EXPECT_FALSE(talk->shown());
    EXPECT_TRUE(talk->empty());
    EXPECT_FALSE(talk->sending());
    EXPECT_EQ(talk->text(), u""_s);
}

// A message typed and not sent waits for the user's return to its request, whatever took them away;
// it stays with its own request, and once sent it is not typed again.
TEST_F(RequestTalkModelTest, AnUnsentMessageIsThereAgainWhenTheUserComesBackToItsRequest) {
    service.route("GET", "/api/requests/8/messages", Answer::json(200, "[]"));
    service.route("POST", "/api/requests/7/messages", Answer::json(200, conversation({u"Еду"_s, u"Жду"_s})));
    auto talk = shownWith(talkable());
    ASSERT_TRUE(settled());
    talk->edit(u"Жду"_s);
    // The panel is destroyed with its text unsent, so the text must be kept outside it, and by
    // request: the panel for request 8 starts empty.
    talk.reset();
    EXPECT_EQ(shownWith(talkable(8))->text(), u""_s);

    talk = shownWith(talkable());
    EXPECT_EQ(talk->text(), u"Жду"_s);
    ASSERT_TRUE(settled());
    talk->send();
    ASSERT_TRUE(test::runUntil([&] { return talk->messages().size() == 2; }));
    // Sending has to remove the kept text as well, or the next panel would offer the same message
    // again.
    talk.reset();
    EXPECT_EQ(shownWith(talkable())->text(), u""_s);
}

TEST_F(RequestTalkModelTest, EveryTextFromTheServiceReachesTheConversationBounded) {
    for (const auto& hostile : test::hostileTexts()) {
        // The text is given twice because the sides alternate: one bubble is the user's, the other
        // not, and both must be bounded.
        service.route("GET", "/api/requests/7/messages", Answer::json(200, conversation({hostile.text, hostile.text})));
        auto talk = shownWith(talkable());
        ASSERT_TRUE(test::runUntil([&] { return talk->bubbles()->count() == 2; }));
        // The whole panel is handed over, not just its bubbles, and the list of texts found
        // unbounded must be empty.
        EXPECT_EQ(test::unboundedTexts(QVariant::fromValue<QObject*>(talk.get())), QStringList()) << hostile.name;
    }
}

// The issue's conversation: the other side's 30 messages of 2 000 colour emoji each, which held the
// window for most of a minute. The newest messages keep theirs; the conversation as a whole draws no
// more than a screen's worth, and every message cut for it says so.
TEST_F(RequestTalkModelTest, TheConversationDrawsAScreensWorthOfColourEmojiTheNewestFirst) {
    // Each message asks for 2000 emoji, 60000 in all, and starts with a plain word, so that what
    // is cut can be told from what is kept.
    QList<model::RequestMessageDto> messages;
    for (int i = 1; i <= 30; ++i)
        messages << message(i, false, u"Вот "_s + u"😀"_s.repeated(2000));
    service.route("GET", "/api/requests/7/messages", Answer::json(200, model::encode(messages)));
    auto talk = shownWith(talkable());
    ASSERT_TRUE(test::runUntil([&] { return talk->bubbles()->count() == 30; }));

    const QList<components::TalkBubble>& bubbles = talk->bubbles()->rows();
    qsizetype drawn = 0;
    for (const components::TalkBubble& bubble : bubbles) {
        drawn += bubble.text.count(u"😀"_s);
        EXPECT_TRUE(bubble.text.startsWith(u"Вот "_s)) << bubble.id;
        EXPECT_TRUE(bubble.text.endsWith(u'…')) << bubble.id;
    }
    // The limit of 256 is for all bubbles together and is spent from the newest back. The last one
    // gets as many as a single text may have, and by the first nothing is left: its word and the
    // ellipsis remain.
    EXPECT_EQ(drawn, 256);
    EXPECT_EQ(bubbles.last().text.count(u"😀"_s), test::kLayableEmoji);
    EXPECT_EQ(bubbles.first().text, u"Вот …"_s);
}

}  // namespace
