/*
 * Drives the requester's chat screen model against a scripted HTTP service and checks what its
 * list, text field, error line and navigation calls hold after each step. Replies for "/api/chat"
 * are scripted first, because attaching the repository starts the load; a test then acts on the
 * screen and runs the event loop until the model is no longer busy. Rows are read back through the
 * list model's role names, and outgoing calls are judged by the bodies the service recorded. The
 * rule that decides which line offers actions is also tested alone, on plain messages without a
 * screen.
 */
#include <QNetworkReply>
#include <QSignalSpy>

#include "qml/RecordingNavigation.h"
#include "support/QtPrinters.h"
#include "ui/HostileTexts.h"
#include "ui/screens/requester/ChatLineAction.h"
#include "ui/screens/requester/ChatRules.h"
#include "ui/screens/requester/ChatScreenModel.h"
#include "ui/screens/requester/RequesterFixture.h"

using namespace velmora;
using test::Answer;
namespace components = ui::components;
using ui::screens::ChatLineAction;
using ui::screens::ChatScreenModel;

namespace {

// The two actions take different paths in takeAction: "create" ends in navigation with no call,
// while "safety" is posted to the service.
const model::ChatAction kCreate{"create", "Создать заявку", "battery"};
const model::ChatAction kSafety{"safety", "Как обезопасить себя", "battery"};

// Holds the steps the chat tests share. The repository outlives the screens made from it, which
// lets a test drop one screen and enter another.
class ChatScreenModelTest : public test::RequesterTest {
protected:
    // The reply is scripted before setRepo, which starts the load. The screen comes back with that
    // load finished; if it never finishes, the expectation fails but the screen is still returned,
    // so the calling test goes on.
    std::unique_ptr<ChatScreenModel> enter(QList<model::ChatMessage> conversation) {
        serve("GET", "/api/chat", conversation);
        auto screen = std::make_unique<ChatScreenModel>();
        screen->setRepo(&repo);
        EXPECT_TRUE(settled(*screen));
        return screen;
    }

    // True at once when nothing is running, so it has to be called after the step that makes the
    // model busy. A call left without an answer keeps it from becoming true; tests with such a
    // call wait for something else.
    bool settled(ChatScreenModel& screen) {
        return test::runUntil([&] { return !screen.busy(); });
    }

    // The value of `role` in every row of the list, in order.
    static QVariantList column(ChatScreenModel& screen, const QByteArray& role) {
        // QHash::key searches by value, turning the role's name back into its number. A name the
        // model does not have would give 0, the number of the display role, and not an error.
        components::KeyedListModel& lines = *screen.lines();
        const int key = lines.roleNames().key(role);
        QVariantList values;
        for (int row = 0; row < lines.rowCount(); ++row)
            values << lines.data(lines.index(row), key);
        return values;
    }

    // One list of actions per row. The type is checked before the conversion, because value() on a
    // variant of an unrelated type gives an empty list, which would pass for "no actions offered".
    static QList<QList<ChatLineAction>> actionsByEntry(ChatScreenModel& screen) {
        QList<QList<ChatLineAction>> shown;
        for (const QVariant& actions : column(screen, "actions")) {
            EXPECT_EQ(actions.metaType(), QMetaType::fromType<QList<ChatLineAction>>());
            shown << actions.value<QList<ChatLineAction>>();
        }
        return shown;
    }

    // The starting conversation of most tests: row 0 is the user's line with id 1, row 1 the
    // assistant's with id 2. Hence takeAction(1, 0) means "create", takeAction(1, 1) means
    // "safety", and row 0 has nothing to take.
    const QList<model::ChatMessage> offer{line(1, "user", "Сел аккумулятор"),
                                          line(2, "assistant", "Похоже на аккумулятор", {kCreate, kSafety})};
};

// The rule takes the entry and the whole conversation, and offers actions when the entry is the
// last line, comes from the assistant and has some.
TEST(ChatRules, ActionsOnlyUnderTheAssistantsLatestLine) {
    auto said = [](qint64 id, QString role, QList<model::ChatAction> actions) {
        model::ChatMessage m;
        m.id = id;
        m.role = std::move(role);
        m.actions = std::move(actions);
        return m;
    };
    const model::ChatMessage older = said(1, "assistant", {kCreate});
    const model::ChatMessage mine = said(2, "user", {kCreate});
    const model::ChatMessage latest = said(3, "assistant", {kSafety});
    const model::ChatMessage bare = said(4, "assistant", {});
    // Each refusal fails for its own reason: "older" is followed by other lines, "mine" is last
    // but the user's, "bare" is last but has no actions, and an empty conversation has no last
    // line to match.
    const struct {
        model::ChatMessage entry;
        QList<model::ChatMessage> conversation;
        bool offered;
    } cases[] = {
        {latest, {older, mine, latest}, true},
        {older, {older, mine, latest}, false},
        {mine, {older, mine}, false},
        {bare, {older, bare}, false},
        {older, {}, false},
        // Equal as a value, not merely by id.
        {said(3, "assistant", {kCreate}), {older, latest}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::screens::offersActions(c.entry, c.conversation), c.offered) << c.entry.id;
}

// An empty reply leaves the list with no rows at all, so nothing but conversation entries may be
// counted as a row.
TEST_F(ChatScreenModelTest, AnEmptyConversationShowsNoActionsAndNoNewButton) {
    auto screen = enter({});
    EXPECT_FALSE(screen->hasMessages());
    EXPECT_EQ(screen->lines()->rowCount(), 0);
}

TEST_F(ChatScreenModelTest, OnlyTheLatestAssistantLineOffersItsActions) {
    // The user's third line makes the offer in row 1 out of date. That message still carries two
    // actions, yet all three rows must show none.
    QList<model::ChatMessage> conversation = offer;
    conversation << line(3, "user", "А ещё?");
    auto screen = enter(conversation);
    for (const QList<ChatLineAction>& actions : actionsByEntry(*screen))
        EXPECT_TRUE(actions.isEmpty());

    auto offering = enter(offer);
    // The same offer without the later line: now row 1 is the last and shows both actions, the
    // first of them as the primary one. The sizes are asserted first because the indexing below
    // depends on them.
    const QList<QList<ChatLineAction>> shown = actionsByEntry(*offering);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[0].isEmpty());
    ASSERT_EQ(shown[1].size(), 2);
    EXPECT_EQ(shown[1][0].label, "Создать заявку");
    EXPECT_TRUE(shown[1][0].primary);
    EXPECT_FALSE(shown[1][1].primary);
}

// The 50 ms delay keeps the reply away long enough to check the state between the send and its
// answer.
TEST_F(ChatScreenModelTest, SendingTrimsClearsAtOnceAndShowsTheReply) {
    QList<model::ChatMessage> reply = offer;
    reply << line(3, "user", "Что дальше") << line(4, "assistant", "Ждите");
    service.route("POST", "/api/chat", Answer::json(200, model::encode(reply)).delayed(50));
    auto screen = enter(offer);
    // Spaces alone trim to nothing, so there is nothing to send.
    screen->setText("   ");
    EXPECT_FALSE(screen->canSend());
    screen->setText("  Что дальше ");
    screen->send();
    // Checked before the event loop runs again: the field empties and the model turns busy inside
    // send() itself, not when the reply comes.
    EXPECT_EQ(screen->text(), "");
    EXPECT_TRUE(screen->busy());
    screen->setText("ещё");
    EXPECT_FALSE(screen->canSend()) << "no second line while one is on its way";
    ASSERT_TRUE(settled(*screen));

    const auto posts = sent("POST", "/api/chat");
    ASSERT_EQ(posts.size(), 1);
    // The body is compared byte for byte, which shows that the trimmed text went out. The reply is
    // the whole conversation, so messages() ends up with its four lines rather than two added to
    // what was there.
    EXPECT_EQ(posts[0].body, R"({"text":"Что дальше"})");
    EXPECT_EQ(screen->messages(), reply);
}

// The line is taken out of the field when it is sent, so a failure has to put it back. It returns
// trimmed, and the conversation stays as it was before the send.
TEST_F(ChatScreenModelTest, AFailedSendPutsTheLineBackAndShowsTheError) {
    auto screen = enter(offer);
    refuse("POST", "/api/chat", 503, "Ассистент недоступен");
    screen->setText(" Что дальше ");
    screen->send();
    ASSERT_TRUE(settled(*screen));
    EXPECT_EQ(screen->text(), "Что дальше");
    EXPECT_EQ(screen->error(), "Ассистент недоступен");
    EXPECT_EQ(screen->messages(), offer);

    // Text typed while the call ran is kept behind the returned line.
    service.route("POST", "/api/chat", Answer::json(500, R"({"error":"x","message":"сбой"})").delayed(50));
    // Sends the line that has just been put back. "и ещё" is typed into the emptied field while
    // the call runs, so the failure joins the two with one space, the returned line first.
    screen->send();
    screen->setText("и ещё");
    ASSERT_TRUE(settled(*screen));
    EXPECT_EQ(screen->text(), "Что дальше и ещё");
}

// Leaving the chat (back, the creation it offers) loses no line typed and not yet sent; a line sent
// leaves nothing behind.
TEST_F(ChatScreenModelTest, ALineNotSentIsInTheInputAgainOnReturn) {
    auto screen = enter(offer);
    screen->setText("Не заводится");
    // Destroying the model stands for leaving the chat. The next screen has only the repository
    // and the surroundings in common with it, so the typed text must be kept outside the model.
    screen.reset();
    screen = enter(offer);
    EXPECT_EQ(screen->text(), "Не заводится");

    service.route("POST", "/api/chat", Answer::json(200, model::encode(offer)));
    // A successful send must also clear what was kept for the return, or the line already sent
    // would show up again in the next screen.
    screen->send();
    ASSERT_TRUE(settled(*screen));
    screen.reset();
    EXPECT_EQ(enter(offer)->text(), "");
}

TEST_F(ChatScreenModelTest, CreateNavigatesWithoutTheServiceOtherActionsGoBackWhole) {
    auto screen = enter(offer);
    test::RecordingNavigation nav;
    screen->setNav(&nav);
    screen->setText("черновик");
    // The arguments are the row and the action's place in that row. Creating leaves the typed text
    // alone and posts nothing.
    screen->takeAction(1, 0);
    EXPECT_EQ(nav.asked(), QStringList{"create fromChat"});
    EXPECT_TRUE(sent("POST", "/api/chat").isEmpty());
    EXPECT_EQ(screen->text(), "черновик");

    serve("POST", "/api/chat", offer);
    // The first tap makes the model busy and the second is dropped, so one POST is expected. Its
    // body carries the kind, the label and the failure code of the action, not just the kind.
    screen->takeAction(1, 1);
    screen->takeAction(1, 1);  // a double tap
    screen->takeAction(0, 0);  // the user's line offers nothing
    ASSERT_TRUE(settled(*screen));
    const auto posts = sent("POST", "/api/chat");
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0].body, R"({"action":{"kind":"safety","label":"Как обезопасить себя","failureCode":"battery"}})");
}

TEST_F(ChatScreenModelTest, FollowsTheLatestLineOnlyWhenTheCountChanges) {
    // The screen is made by hand instead of through enter(), because the spy has to be connected
    // before setRepo to hear the signal of the first load.
    serve("GET", "/api/chat", offer);
    ChatScreenModel screen;
    QSignalSpy scrolled(&screen, &ChatScreenModel::followLatest);
    screen.setRepo(&repo);
    ASSERT_TRUE(settled(screen));
    ASSERT_EQ(scrolled.count(), 1);
    EXPECT_EQ(scrolled[0][0].toInt(), 1) << "the last entry; the hint is the list's header, not an entry";

    // Two lines replace two others. The ids differ but the count does not, so the view is not
    // asked to scroll.
    serve("DELETE", "/api/chat", QList<model::ChatMessage>{line(7, "assistant", "Новый"), line(8, "user", "x")});
    screen.startOver();
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(scrolled.count(), 1) << "as many lines as before";
    EXPECT_EQ(screen.messages().first().id, 7);

    // A shorter conversation counts as a change too: going from two lines to one emits the signal
    // with row 0, the new last entry.
    serve("DELETE", "/api/chat", QList<model::ChatMessage>{line(9, "assistant", "Здравствуйте")});
    screen.startOver();
    ASSERT_TRUE(settled(screen));
    ASSERT_EQ(scrolled.count(), 2);
    EXPECT_EQ(scrolled[1][0].toInt(), 0);
}

// A list rebuilt on every reply would lose its place and scroll from the top down again.
TEST_F(ChatScreenModelTest, AReplyChangesOnlyTheRowsItChanged) {
    QList<model::ChatMessage> reply = offer;
    reply << line(3, "user", "Что дальше") << line(4, "assistant", "Ждите");
    serve("POST", "/api/chat", reply);
    auto screen = enter(offer);
    components::KeyedListModel& lines = *screen->lines();
    // The spies are attached after the first load has filled the list, so they hear the changes
    // made by the reply alone.
    QSignalSpy resets(&lines, &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&lines, &QAbstractItemModel::rowsInserted);
    QSignalSpy removes(&lines, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changes(&lines, &QAbstractItemModel::dataChanged);

    screen->setText("Что дальше");
    screen->send();
    ASSERT_TRUE(settled(*screen));
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(removes.count(), 0);
    // Rows arrive one signal at a time. Argument 1 of rowsInserted is the first new row, so the
    // two signals carry 2 and 3.
    ASSERT_EQ(inserts.count(), 2);
    EXPECT_EQ(inserts[0][1].toInt(), 2);
    EXPECT_EQ(inserts[1][1].toInt(), 3);
    // The offer is out of date once the assistant has spoken again: its line alone changes.
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].value<QModelIndex>().row(), 1);
    EXPECT_EQ(actionsByEntry(*screen), (QList<QList<ChatLineAction>>{{}, {}, {}, {}}));
    EXPECT_EQ(column(*screen, "key"), (QVariantList{"1", "2", "3", "4"}));
}

// Starting over must work while a sent line has no answer yet, and must not abort that call.
TEST_F(ChatScreenModelTest, ANewConversationRunsBesideALineOnItsWay) {
    auto screen = enter(offer);
    service.route("POST", "/api/chat", Answer::silence());
    serve("DELETE", "/api/chat", QList<model::ChatMessage>{line(9, "assistant", "Здравствуйте")});
    screen->setText("Что дальше");
    screen->send();
    // Waits until the POST has reached the service, so that the two calls really overlap. After
    // that the test waits for the message count, since busy cannot fall while the POST stays
    // silent.
    ASSERT_TRUE(test::runUntil([&] { return !sent("POST", "/api/chat").isEmpty(); }));
    screen->startOver();
    ASSERT_TRUE(test::runUntil([&] { return screen->messages().size() == 1; }));
    EXPECT_TRUE(screen->busy()) << "the line is still on its way, not thrown away";
    // Looks at the network layer itself: an aborted QNetworkReply counts as finished, so an
    // unfinished one for this path shows the call is still alive.
    const auto replies = network.findChildren<QNetworkReply*>();
    EXPECT_TRUE(std::any_of(replies.cbegin(), replies.cend(), [](const QNetworkReply* reply) {
        return reply->url().path() == u"/api/chat" && !reply->isFinished();
    }));
}

TEST_F(ChatScreenModelTest, ALoadFailureShowsItsMessageAndTheNextCallClearsIt) {
    // enter() would script a successful load, so this test sets up the refusal and the screen
    // itself.
    refuse("GET", "/api/chat", 500, "Сервис недоступен");
    ChatScreenModel screen;
    screen.setRepo(&repo);
    ASSERT_TRUE(settled(screen));
    EXPECT_EQ(screen.error(), "Сервис недоступен");

    // The delay keeps this call running during the check, so the error has to be cleared by the
    // start of the call and not by its result.
    service.route("DELETE", "/api/chat", Answer::json(200, "[]").delayed(50));
    screen.startOver();
    EXPECT_TRUE(screen.error().isEmpty());
}

// The first line with an id wins and later ones are dropped. Row 0 therefore keeps "раз" and stays
// the user's, although the repeated line came from the assistant.
TEST_F(ChatScreenModelTest, ARepeatedIdIsShownOnce) {
    auto screen = enter({line(1, "user", "раз"), line(1, "assistant", "повтор"), line(2, "assistant", "два")});
    EXPECT_EQ(column(*screen, "key"), (QVariantList{"1", "2"}));
    EXPECT_EQ(column(*screen, "content"), (QVariantList{"раз", "два"}));
    EXPECT_EQ(column(*screen, "mine"), (QVariantList{true, false}));
}

TEST_F(ChatScreenModelTest, EveryTextFromTheServiceReachesTheChatBounded) {
    for (const auto& hostile : test::hostileTexts()) {
        const model::ChatAction action{"create", hostile.text, "battery"};
        // The text is put in every place the service fills here: the user's line, the assistant's
        // line and an action's label. The id and role stay ordinary, so both rows must still
        // appear.
        auto screen = enter({line(1, "user", hostile.text), line(2, "assistant", hostile.text, {action})});
        ASSERT_EQ(screen->lines()->rowCount(), 2);
        // The screen's own properties are examined first, then the roles of the rows, which are
        // read through column().
        EXPECT_EQ(test::unboundedTexts(QVariant::fromValue<QObject*>(screen.get())), QStringList()) << hostile.name;
        for (const QByteArray role : {"content", "actions"})
            EXPECT_EQ(test::unboundedTexts(column(*screen, role)), QStringList()) << hostile.name << ' ' << role.data();
    }
}

}  // namespace
