/*
 * Runs ProfileScreenModel against a scripted service, a fake platform and a hand-driven clock, and
 * checks what it sends, what it shows and what it leaves in the repository. A test first sets its
 * routes and the signed-in user, then attaches a screen to the repository, acts on it as the page
 * would, and turns the event loop with runUntil() until a condition holds. Saves are judged by the
 * request bodies the service recorded, in order. A screen is held by a pointer where a test has to
 * destroy it early, since much of the behaviour concerns work that outlives the page. Some table
 * tests build a new ScreenHarness for each case, so that requests and users of one case cannot
 * leak into the next.
 */
#include <gtest/gtest.h>

#include <QColor>

#include <memory>

#include "model/Codec.h"
#include "qml/RecordingNavigation.h"
#include "strings/Strings.h"
#include "support/EventLoop.h"
#include "support/FakeClock.h"
#include "support/ScreenHarness.h"
#include "support/SideBySide.h"
#include "ui/HostileTexts.h"
#include "ui/StoredTexts.h"
#include "ui/screens/account/ProfileScreenModel.h"

using namespace velmora;
using test::Answer;
using ui::screens::HistoryRow;
using ui::screens::ProfileScreenModel;

namespace {

// The base user of these tests. The save cases rely on its name being "Анна", and on a missing
// phone (nullopt) being distinct in the model from an empty one.
model::Me anna(std::optional<QString> phone = std::nullopt) {
    model::Me me = test::RepoHarness::user(3, true, true);
    me.phone = std::move(phone);
    return me;
}

// The harness is a base class, so its repo, service and platform outlive the screens that the
// tests hold as locals; a save finishing after its screen is gone still has somewhere to land.
class ProfileScreenModelTest : public ::testing::Test, protected test::ScreenHarness {
protected:
    void SetUp() override {
        platform.token = QStringLiteral("tok");
        repo.setMe(anna());
        // An empty history, so that a screen's own load gets an answer. A test that needs another
        // history sets the route again before it makes its screen.
        service.route("GET", "/api/me/history", Answer::json(200, "[]"));
    }

    // The sleep is handed over before the repo, so that nothing attaching the repo sets going can
    // wait in real time. The caller owns the screen, and resetting the pointer plays the part of
    // leaving the page.
    std::unique_ptr<ProfileScreenModel> makeScreen() {
        auto screen = std::make_unique<ProfileScreenModel>();
        screen->setSleep(clock.sleep());
        screen->setRepo(&repo);
        return screen;
    }

    // The user the service answers a change with.
    void answerWith(const QByteArray& method, const QByteArray& path, const model::Me& me, int delayMs = 0) {
        service.route(method, path, Answer::json(200, model::encode(me)).delayed(delayMs));
    }

    // The service takes the new name "Аня", answering after `delayMs`.
    void serviceRenames(int delayMs = 0) {
        // The reply is fixed: it has the new name and no phone even when the request carried a
        // phone, so a test cannot learn from it what was sent and has to read the recorded body.
        model::Me renamed = anna();
        renamed.displayName = QStringLiteral("Аня");
        answerWith("PATCH", "/api/me", renamed, delayMs);
    }

    // Bodies come in the order the service recorded them, so back() is the latest. A request
    // counts once it is recorded, whether or not it is ever answered, which lets tests count saves
    // that are delayed or left in silence.
    QList<QByteArray> bodiesTo(const QByteArray& method, const QByteArray& path) const {
        QList<QByteArray> bodies;
        for (const test::RecordedRequest& r : service.requests()) {
            if (r.method == method && r.path() == path)
                bodies << r.body;
        }
        return bodies;
    }

    // The name "Аня" being saved (the service answers after 100 ms), and the phone edited meanwhile.
    std::unique_ptr<ProfileScreenModel> phoneEditedWhileTheNameSaves() {
        serviceRenames(100);
        auto screen = makeScreen();
        screen->editName(QStringLiteral("Аня"));
        screen->fieldLeft();
        // The tests using this depend on the phone being typed after the save has read its values.
        // If no save were running here, both edits could go out in one request and the overlap
        // would go untested.
        EXPECT_GT(screen->running(), 0);
        screen->editPhone(QStringLiteral("+7 2"));
        return screen;
    }

    // The notice's time passes only through advance(), so its end can be checked to the
    // millisecond.
    test::FakeClock clock;
};

// A save carries both fields even when one changed, with a missing phone written as "". Nothing is
// trimmed or folded: "Анна " and "анна" both count as changes from "Анна".
TEST_F(ProfileScreenModelTest, SaveSendsExactlyWhatWasTypedAndOnlyWhenItDiffers) {
    const struct {
        const char* what;
        // A missing phone and an empty field count as equal: the first case types an empty phone
        // over nullopt and expects no request.
        std::optional<QString> storedPhone;
        QString name, phone;
        const char* body;  // null: nothing is sent
    } cases[] = {
        {"untouched, no phone", std::nullopt, QStringLiteral("Анна"), QString(), nullptr},
        {"trailing blank", std::nullopt, QStringLiteral("Анна "), QString(), R"({"displayName":"Анна ","phone":""})"},
        {"letter case", std::nullopt, QStringLiteral("анна"), QString(), R"({"displayName":"анна","phone":""})"},
        {"cleared name", std::nullopt, QString(), QString(), R"({"displayName":"","phone":""})"},
        {"new phone", std::nullopt, QStringLiteral("Анна"), QStringLiteral(" 8 900 "),
         R"({"displayName":"Анна","phone":" 8 900 "})"},
        {"cleared phone", QStringLiteral("+7 1"), QStringLiteral("Анна"), QString(),
         R"({"displayName":"Анна","phone":""})"},
        {"phone as stored", QStringLiteral("+7 1"), QStringLiteral("Анна"), QStringLiteral("+7 1"), nullptr},
    };
    for (const auto& c : cases) {
        test::ScreenHarness fresh;
        fresh.repo.setMe(anna(c.storedPhone));
        // The service answers with the stored user, not with the typed values, so dirty() has to
        // turn false after a successful save even where the reply differs from what was typed.
        fresh.service.route("PATCH", "/api/me", Answer::json(200, model::encode(anna(c.storedPhone))));
        ProfileScreenModel screen;
        screen.setRepo(&fresh.repo);
        screen.editName(QStringLiteral("x"));  // an edit, then the value the case types
        screen.editName(c.name);
        screen.editPhone(c.phone);
        // Typing the stored value back does not clear the flag by itself. The comparison with the
        // stored user shows its effect in fieldLeft(), which either sends or just drops the flag.
        EXPECT_TRUE(screen.dirty()) << c.what;
        screen.fieldLeft();
        if (!c.body) {
            EXPECT_FALSE(screen.dirty()) << c.what;
            // Absence of a save can't be waited for, so the test waits for the history request,
            // which comes in any case, then lets pending events run and expects the count to be
            // still 1.
            ASSERT_TRUE(test::runUntil([&] { return !fresh.service.requests().isEmpty(); }));
            QCoreApplication::processEvents();
            EXPECT_EQ(fresh.service.requests().size(), 1) << c.what << ": only the history";
            continue;
        }
        ASSERT_TRUE(test::runUntil([&] { return screen.running() == 0; })) << c.what;
        EXPECT_FALSE(screen.dirty()) << c.what;
        EXPECT_EQ(fresh.service.requests().back().body, QByteArray(c.body)) << c.what;
    }
}

// The fields start from the user as the service holds them: the one left alone goes back as it is,
// never as a screen shortens it for showing, and the one edited starts from all of its text.
TEST_F(ProfileScreenModelTest, FieldsSendTheServicesWholeTextUnlessTheUserChangesIt) {
    // Pointers to members let one body test both fields: each is taken once as the edited one and
    // once as the one left alone.
    const struct {
        const char* field;
        void (ProfileScreenModel::*edit)(const QString&);
        QString (ProfileScreenModel::*shown)() const;
    } fields[] = {{"name", &ProfileScreenModel::editName, &ProfileScreenModel::name},
                  {"phone", &ProfileScreenModel::editPhone, &ProfileScreenModel::phone}};
    for (const test::StoredText& stored : test::storedTexts()) {
        for (const auto& f : fields) {
            for (const bool editsThisField : {false, true}) {
                SCOPED_TRACE(std::string(stored.name) + ", " + f.field +
                             (editsThisField ? ", edited" : ", left alone"));
                test::ScreenHarness fresh;
                // The phone must hold a value here, because the assignment below dereferences it
                // when the phone is the field under test.
                model::Me me = anna(QStringLiteral("+7 1"));
                (std::string(f.field) == "name" ? me.displayName : *me.phone) = stored.text;
                fresh.repo.setMe(me);
                fresh.service.route("PATCH", "/api/me", Answer::json(200, model::encode(me)));
                ProfileScreenModel screen;
                screen.setRepo(&fresh.repo);
                const QString shown = (screen.*f.shown)();
                EXPECT_TRUE(test::showsAsItShould(stored, shown));
                const auto& other = f.edit == &ProfileScreenModel::editName ? fields[1] : fields[0];
                // With a stored name "abc" shown as "abc", the edited case expects "abc!", and the
                // other case expects "abc" while the phone goes from "+7 1" to "+7 1!". The field
                // left alone is compared with the stored text and not with the shown one, so a
                // display form written back would be caught.
                const QString expected = editsThisField ? shown + u'!' : stored.text;
                if (editsThisField)
                    (screen.*f.edit)(shown + u'!');
                else
                    (screen.*other.edit)((screen.*other.shown)() + u'!');
                screen.fieldLeft();
                // A refused save also brings running() to 0 but leaves the screen dirty, so both
                // conditions are needed to know that the save succeeded.
                ASSERT_TRUE(test::runUntil([&] { return screen.running() == 0 && !screen.dirty(); }));
                const QByteArray body = fresh.service.requests().back().body;
                // The body is decoded before comparing, so the check is on the text itself and
                // does not depend on how the JSON escapes unusual characters.
                const model::MePatch sent = model::decode<model::MePatch>(body);
                EXPECT_EQ((std::string(f.field) == "name" ? sent.displayName : sent.phone).value_or(QString()),
                          expected);
            }
        }
    }
}

// Leaving the page leaves its fields: an edit not yet saved goes out as a field's focus loss would
// send it, after the save on its way, and an edit already saved is not sent again.
TEST_F(ProfileScreenModelTest, LeavingThePageSavesTheEditNotYetSaved) {
    auto screen = phoneEditedWhileTheNameSaves();
    screen.reset();  // back, another tab, Escape: the page goes while the first save runs
    // The second request can only come after the screen is destroyed, so the waiting edit must be
    // kept by something that outlives it.
    ASSERT_TRUE(test::runUntil([&] { return bodiesTo("PATCH", "/api/me").size() == 2; }));
    EXPECT_EQ(bodiesTo("PATCH", "/api/me").back(), R"({"displayName":"Аня","phone":"+7 2"})");

    auto saved = makeScreen();
    saved->editPhone(QStringLiteral("+7 3"));
    saved->fieldLeft();
    // The save has to be finished before the screen goes; otherwise its closing would meet an
    // unsaved edit, which is the case tested above.
    ASSERT_TRUE(test::runUntil([&] { return !saved->dirty(); }));
    saved.reset();
    auto untouched = makeScreen();
    untouched.reset();
    QCoreApplication::processEvents();
    // Two requests came from the first screen and one from the second. The untouched screen adds
    // none, nor does closing the one already saved.
    EXPECT_EQ(bodiesTo("PATCH", "/api/me").size(), 3) << "nothing more once the edits are saved";
}

// Each window has its session: one opened later and closed first leaves the earlier page's closing
// save its own session to go out in.
TEST_F(ProfileScreenModelTest, LeavingThePageSavesAlsoAfterAnotherWindowsSessionWent) {
    serviceRenames();
    auto screen = makeScreen();
    // The field is not left, so the save can come only from the closing of the screen.
    screen->editName(QStringLiteral("Аня"));
    // A whole second session is opened and ended while the first page is still open. If the
    // closing save went through some shared "latest session", it would now find none.
    std::make_unique<test::ScreenHarness>().reset();
    screen.reset();
    ASSERT_TRUE(test::runUntil([&] { return bodiesTo("PATCH", "/api/me").size() == 1; }));
}

// A refusal keeps the edit dirty, and that is what makes the second fieldLeft() send again
// although nothing was typed in between.
TEST_F(ProfileScreenModelTest, FailedSaveShowsTheMessageAndTheNextFocusLossTriesAgain) {
    service.route("PATCH", "/api/me", Answer::json(400, R"({"error":"bad","message":"Имя не может быть пустым"})"));
    auto screen = makeScreen();
    screen->editName(QString());
    screen->fieldLeft();
    ASSERT_TRUE(test::runUntil([&] { return screen->running() == 0; }));
    EXPECT_EQ(screen->error(), QStringLiteral("Имя не может быть пустым"));
    EXPECT_TRUE(screen->dirty());
    EXPECT_FALSE(screen->saved());
    screen->fieldLeft();
    ASSERT_TRUE(test::runUntil([&] { return bodiesTo("PATCH", "/api/me").size() == 2; }));
}

TEST_F(ProfileScreenModelTest, SavedNoticeLastsFromItsFirstShowingAndIsNotRestarted) {
    serviceRenames();
    platform.photos = {QByteArray("jpeg")};
    answerWith("PUT", "/api/me/avatar", anna());
    auto screen = makeScreen();
    screen->editName(QStringLiteral("Аня"));
    screen->saveProfile();
    // The clock has not moved yet, so the notice's 1500 ms count from zero here.
    ASSERT_TRUE(test::runUntil([&] { return screen->saved(); }));

    clock.advance(1000);
    // The avatar succeeds at 1000 ms. The notice must still end at 1000 + 499 + 1 = 1500 ms; had
    // this success restarted it, it would last until 2500 ms.
    screen->changeAvatar();  // a second success while the notice shows
    ASSERT_TRUE(test::runUntil([&] { return screen->running() == 0; }));
    EXPECT_TRUE(screen->saved());
    clock.advance(499);
    EXPECT_TRUE(screen->saved());
    clock.advance(1);
    EXPECT_FALSE(screen->saved()) << "1500 ms after it first showed";

    // The notice is gone by now, so the next success starts a new one instead of falling into the
    // old one's time.
    screen->editName(QStringLiteral("Анюта"));
    screen->saveProfile();
    ASSERT_TRUE(test::runUntil([&] { return screen->saved(); }));
    clock.advance(1499);
    EXPECT_TRUE(screen->saved()) << "a new success shows it for its full time";
}

// The running save carries the values it read; an edit made meanwhile must neither be taken for
// saved nor lost: it goes out as soon as the running save ends.
TEST_F(ProfileScreenModelTest, EditMadeWhileASaveRunsStaysUnsavedAndIsSentNext) {
    auto screen = phoneEditedWhileTheNameSaves();
    ASSERT_TRUE(test::runUntil([&] { return screen->saved(); }));
    EXPECT_TRUE(screen->dirty()) << "the phone was typed after the save read the values";
    EXPECT_EQ(bodiesTo("PATCH", "/api/me").size(), 1) << "nothing more until the field is left";

    screen->fieldLeft();  // while nothing runs: sent at once
    ASSERT_TRUE(test::runUntil([&] { return bodiesTo("PATCH", "/api/me").size() == 2; }));
    EXPECT_EQ(bodiesTo("PATCH", "/api/me").back(), R"({"displayName":"Аня","phone":"+7 2"})");

    // Left again while a save runs: the edit waits for it, then goes out by itself.
    ASSERT_TRUE(test::runUntil([&] { return screen->running() == 0; }));
    screen->editPhone(QStringLiteral("+7 3"));
    screen->fieldLeft();
    // If the save of "+7 3" had already ended, the next edit would be sent at once and the waiting
    // path would not be tested.
    ASSERT_GT(screen->running(), 0);
    screen->editPhone(QStringLiteral("+7 34"));
    screen->fieldLeft();
    // The four saves are the name, then the phones "+7 2", "+7 3" and "+7 34". The last goes out
    // without another fieldLeft() once the third ends.
    ASSERT_TRUE(test::runUntil([&] { return bodiesTo("PATCH", "/api/me").size() == 4; }));
    EXPECT_EQ(bodiesTo("PATCH", "/api/me").back(), R"({"displayName":"Аня","phone":"+7 34"})");
}

TEST_F(ProfileScreenModelTest, SaveAlreadySentFinishesAfterTheScreenIsLeft) {
    serviceRenames(100);
    auto screen = makeScreen();
    screen->editName(QStringLiteral("Аня"));
    screen->fieldLeft();
    // Waiting for the service to record the request makes this the case of a save already sent,
    // unlike an edit still waiting when the page closes.
    ASSERT_TRUE(test::runUntil([&] { return !bodiesTo("PATCH", "/api/me").isEmpty(); }));
    screen.reset();  // "back" right after the edit
    // The reply is applied to the repository, not just to the screen, so it still takes effect
    // with the screen gone.
    ASSERT_TRUE(test::runUntil([&] { return repo.me()->displayName == u"Аня"; }));
}

// The save is the account's that made it: the sign-out ends its call at once, and the next user to
// sign in meets nothing of it, neither in the repository nor on the profile page.
TEST_F(ProfileScreenModelTest, ASignOutEndsTheSaveOnItsWay) {
    serviceRenames();
    // The held write keeps the save unanswered until releaseWrites(), so the sign-out and the next
    // sign-in both happen while the service still has it.
    service.holdWrites();
    auto screen = makeScreen();
    screen->editName(QStringLiteral("Аня"));
    screen->fieldLeft();
    ASSERT_TRUE(test::runUntil([&] { return service.heldWrites() == 1; }));
    screen->logout();
    screen.reset();  // the shell leaves the account's screens
    // Checked without turning the event loop since logout(): the call has to end within the
    // sign-out itself and not at some later reply.
    EXPECT_EQ(replies.finished("/api/me"), 1) << "the save's call ended with the session";

    model::Me next = test::RepoHarness::user(4, true, true);
    next.displayName = QStringLiteral("Борис");
    platform.token = QStringLiteral("tok2");
    repo.setMe(next);
    // The save's answer is let go only once the next user is in place, when a late result could
    // overwrite him.
    service.releaseWrites();
    // Waiting for the sign-out's own reply makes the event loop run after the release, so a stray
    // result has had its chance before the user is checked.
    ASSERT_TRUE(test::runUntil([&] { return replies.finished("/api/auth/logout") == 1; }));
    EXPECT_EQ(repo.me(), next);
    EXPECT_EQ(makeScreen()->name(), QStringLiteral("Борис"));
}

TEST_F(ProfileScreenModelTest, EveryActionGoesOutWhileAnotherIsOnItsWay) {
    using Action = test::ScreenAction<ProfileScreenModel>;
    // The avatar action is tried together with several others, so one photo would not last.
    platform.photos = QList<platform::PickedPhoto>(64, QByteArray("jpeg"));
    // The user needs an avatar for the deletion to have something to delete.
    repo.setMe([] {
        model::Me me = anna();
        me.avatarUrl = QStringLiteral("https://velmora.example/a.jpg");
        return me;
    }());
    const QList<Action> actions = {
        {"save", "PATCH", "/api/me",
         [](auto& s) {
             s.editName(QStringLiteral("Аня"));
             s.fieldLeft();
         },
         true},
        {"avatar", "PUT", "/api/me/avatar", [](auto& s) { s.changeAvatar(); }},
        {"avatar deletion", "DELETE", "/api/me/avatar", [](auto& s) { s.deleteAvatar(); }},
        {"telegram", "POST", "/api/me/telegram-link", [](auto& s) { s.enableTelegram(); }},
    };
    // With no answer ever coming, the first action of a pair is still on its way when the second
    // is pressed.
    for (const Action& action : actions)
        service.route(action.method, action.path, Answer::silence());
    const std::function<std::unique_ptr<ProfileScreenModel>()> enter = [this] {
        // A save outlives its screen, and here it is never answered. Left running, it would hold
        // back the save of a later screen, and that pair would look dropped.
        repo.account().tasks().cancel();  // the saves of the screens before
        return makeScreen();
    };
    EXPECT_EQ(test::pairsDropped(service, enter, actions), QStringList());
}

TEST_F(ProfileScreenModelTest, SigningOutGoesOutWhileASaveHangs) {
    service.route("PATCH", "/api/me", Answer::silence());
    auto screen = makeScreen();
    screen->editName(QStringLiteral("Аня"));
    screen->fieldLeft();
    // The save must be out and hanging before the sign-out; logout() then has to take effect
    // without waiting for it.
    ASSERT_TRUE(test::runUntil([&] { return bodiesTo("PATCH", "/api/me").size() == 1; }));
    screen->logout();
    EXPECT_FALSE(repo.me().has_value()) << "signed out at once";
    // The service hears of it in the background.
    ASSERT_TRUE(test::runUntil([&] { return bodiesTo("POST", "/api/auth/logout").size() == 1; }));
}

// The deletion signs out only on success. After a 500 the user and the token stay, no logout
// request is sent, and the service's own message is shown.
TEST_F(ProfileScreenModelTest, RefusedDeletionKeepsTheUserSignedInAndSaysWhy) {
    service.route("DELETE", "/api/me", Answer::json(500, R"({"error":"internal","message":"Не удалось удалить"})"));
    auto screen = makeScreen();
    screen->deleteQuestion()->ask();
    EXPECT_TRUE(screen->deleteQuestion()->asked());
    screen->deleteQuestion()->dismiss();  // the dialog closes first
    EXPECT_FALSE(screen->deleteQuestion()->asked());
    screen->deleteAccount();
    ASSERT_TRUE(test::runUntil([&] { return screen->running() == 0; }));
    EXPECT_EQ(screen->error(), QStringLiteral("Не удалось удалить"));
    EXPECT_TRUE(repo.me().has_value());
    EXPECT_EQ(platform.token, QStringLiteral("tok"));
    EXPECT_TRUE(bodiesTo("POST", "/api/auth/logout").isEmpty());
}

TEST_F(ProfileScreenModelTest, ConfirmedDeletionSignsOut) {
    service.route("DELETE", "/api/me", Answer::json(200, R"({"status":"deleted"})"));
    auto screen = makeScreen();
    screen->deleteAccount();
    ASSERT_TRUE(test::runUntil([&] { return !repo.me().has_value(); }));
    EXPECT_EQ(platform.token, std::nullopt);
    // The screen object is still alive after the sign-out and has to report that it has no user.
    EXPECT_FALSE(screen->present());
}

// Item i has id i; odd ones are the requester's and even ones the helper's. The first is left
// without a title to test the placeholder: item 1 shows "—" as requester, item 2 "Заявка 2" as
// helper.
QByteArray historyOf(int count) {
    QList<model::HistoryItem> items;
    for (int i = 1; i <= count; ++i) {
        model::HistoryItem item;
        item.request = test::RepoHarness::request(i, model::RequestState::DONE);
        if (i > 1)
            item.request.aiCard.title = QStringLiteral("Заявка %1").arg(i);
        item.role = i % 2 ? QStringLiteral("requester") : QStringLiteral("helper");
        items << item;
    }
    return model::encode(items);
}

TEST_F(ProfileScreenModelTest, HistoryShowsTheFirstTwentyAndOpensTheViewOfTheRole) {
    service.route("GET", "/api/me/history", Answer::json(200, historyOf(25)));
    auto screen = makeScreen();
    ASSERT_TRUE(test::runUntil([&] { return !screen->history().isEmpty(); }));
    const QList<HistoryRow> history = screen->history();
    ASSERT_EQ(history.size(), ProfileScreenModel::kHistoryShown);
    EXPECT_EQ(history[0].title, QStringLiteral("—"));
    EXPECT_EQ(history[0].role, Strings::get(QStringLiteral("profile.history.requester")));
    EXPECT_EQ(history[1].title, QStringLiteral("Заявка 2"));
    EXPECT_EQ(history[1].role, Strings::get(QStringLiteral("profile.history.helper")));
    // The last row has key "20": of the 25 items sent, the first twenty are kept in the service's
    // order.
    EXPECT_EQ(history.back().key, QStringLiteral("20"));

    test::RecordingNavigation nav;
    screen->setNav(&nav);
    screen->openHistoryEntry(0);
    screen->openHistoryEntry(1);
    // This index is one past the last row. The service did send a 21st item, but it is not shown,
    // so the press must open nothing, and the list below has just two entries.
    screen->openHistoryEntry(ProfileScreenModel::kHistoryShown);
    EXPECT_EQ(nav.asked(), (QStringList{QStringLiteral("request 1"), QStringLiteral("helper 2")}));
}

TEST_F(ProfileScreenModelTest, FailedHistoryLoadShowsAnEmptyHistoryThatSaysSoAndNoError) {
    service.route("GET", "/api/me/history", Answer::json(500, R"({"error":"internal","message":"Сбой"})"));
    auto screen = makeScreen();
    const QString failed = Strings::get(QStringLiteral("profile.history.failed"));
    // The history is also empty before the load is answered, so the wait is for the failure text;
    // an empty list alone would prove nothing.
    ASSERT_TRUE(test::runUntil([&] { return screen->historyEmptyText() == failed; }));
    EXPECT_TRUE(screen->history().isEmpty());
    EXPECT_EQ(screen->error(), QString());
}

// The telegram button shows unless Telegram is reachable, and the VK one when VK is present but
// unreachable. "None" needs every working channel to be missing: with push offered but not allowed
// it still shows, and with push held it goes, although "ok" stays false because that line follows
// Telegram and VK alone.
TEST_F(ProfileScreenModelTest, ChannelLinesFollowTheReachableChannels) {
    const struct {
        const char* what;
        // The first two flags are Telegram's and the last two VK's; for VK the third says present
        // and the fourth reachable.
        model::LinksDto links;
        bool push, allowed;
        // ok, telegram button, enable VK, push on, push enable, this device's notifications on, none
        std::array<bool, 7> lines;
    } cases[] = {
        {"nothing", {}, false, false, {false, true, false, false, false, false, true}},
        {"vk present, unreachable",
         {false, false, true, false},
         false,
         false,
         {false, true, true, false, false, false, true}},
        {"vk reachable", {false, false, true, true}, false, false, {true, true, false, false, false, false, false}},
        {"telegram reachable, vk not",
         {true, true, true, false},
         false,
         false,
         {true, false, true, false, false, false, false}},
        {"telegram reachable only",
         {true, true, false, false},
         false,
         false,
         {true, false, false, false, false, false, false}},
        {"push held", {}, true, true, {false, true, false, true, false, false, false}},
        {"push offered", {}, true, false, {false, true, false, false, true, false, true}},
        // Without push the device's own notification service is the channel, where it lets the app notify.
        {"desktop notifications allowed", {}, false, true, {false, true, false, false, false, true, false}},
    };
    for (const auto& c : cases) {
        test::ScreenHarness fresh;
        model::Me me = anna();
        me.links = c.links;
        fresh.repo.setMe(me);
        fresh.platform.push = c.push;
        fresh.platform.notifications = c.allowed;
        ProfileScreenModel screen;
        screen.setRepo(&fresh.repo);
        // The order must match the legend of the table, because the arrays are compared by
        // position.
        const std::array<bool, 7> shown{
            screen.notificationsOk(), screen.telegramButtonShown(),   screen.enableVkShown(),    screen.pushOnShown(),
            screen.pushEnableShown(), screen.deviceNotificationsOn(), screen.notificationsNone()};
        EXPECT_EQ(shown, c.lines) << c.what;
    }
}

// Both 4.75 and 4.25 are exact in binary, so they are true ties and must round up. Rounding half
// to even would give 4.2 for 4.25. No rating gives a dash, and a whole number keeps its ".0".
TEST_F(ProfileScreenModelTest, StatisticsWriteTheRatingToOneDecimal) {
    const struct {
        std::optional<double> rating;
        const char* text;
    } cases[] = {{std::nullopt, "—"}, {4.75, "4.8"}, {5.0, "5.0"}, {4.25, "4.3"}};
    for (const auto& c : cases) {
        model::Me me = anna();
        me.stats.helpedCount = 12;
        me.stats.rating = c.rating;
        repo.setMe(me);
        auto screen = makeScreen();
        EXPECT_EQ(screen->statsLine(), QStringLiteral("Помог 12 раз · рейтинг %1").arg(QString::fromUtf8(c.text)));
    }
}

TEST_F(ProfileScreenModelTest, AvatarPickerCancelChangesNothingAndDeletionShowsNoNotice) {
    model::Me withAvatar = anna();
    withAvatar.avatarUrl = service.baseUrl() + QStringLiteral("/files/a.jpg");
    // The reply to the deletion is a user without an avatar, and taking it over is what turns the
    // button's label from "change" to "add" below.
    answerWith("DELETE", "/api/me/avatar", anna());
    repo.setMe(withAvatar);
    auto screen = makeScreen();
    EXPECT_EQ(screen->avatarButtonLabel(), Strings::get(QStringLiteral("profile.avatar.change")));
    EXPECT_TRUE(screen->avatarDeleteShown());
    // An empty photo stands for a picker closed without a choice: no upload starts.
    platform.photos = {platform::PickedPhoto()};
    screen->changeAvatar();
    QCoreApplication::processEvents();
    EXPECT_EQ(screen->running(), 0);
    EXPECT_TRUE(bodiesTo("PUT", "/api/me/avatar").isEmpty());

    screen->deleteAvatar();
    ASSERT_TRUE(test::runUntil([&] { return screen->running() == 0; }));
    // A successful deletion raises no saved notice, unlike a saved name or a new avatar.
    EXPECT_FALSE(screen->saved());
    EXPECT_EQ(screen->avatarButtonLabel(), Strings::get(QStringLiteral("profile.avatar.add")));
    EXPECT_FALSE(screen->avatarDeleteShown());
}

TEST_F(ProfileScreenModelTest, AnAvatarFileThatCannotBeReadIsSaidOnTheErrorLineAndNothingUploads) {
    repo.setMe(anna());
    auto screen = makeScreen();
    // An unreadable file is a different outcome from a cancelled picker: it also uploads nothing,
    // but it has to be reported.
    platform.photos = {platform::PickedPhoto::unreadableFile()};
    screen->changeAvatar();
    ASSERT_TRUE(test::runUntil([&] { return !screen->error().isEmpty(); }));
    EXPECT_EQ(screen->error(), Strings::get(QStringLiteral("common.photoUnreadable")));
    EXPECT_EQ(screen->running(), 0);
    EXPECT_TRUE(bodiesTo("PUT", "/api/me/avatar").isEmpty());
}

// The presence section reports into the screen's line at its foot: a second refusal of the same
// kind must be told again, or the user scrolled up sees nothing happen.
TEST_F(ProfileScreenModelTest, APresenceRefusedTwiceIsToldTwice) {
    model::Me home = anna();
    // The presence starts switched on, at home with coordinates, so that turnOff() has a change to
    // send.
    home.presence.mode = model::PresenceMode::HOME;
    home.presence.home = model::LatLon{55.75, 37.61};
    repo.setMe(home);
    service.route("PUT", "/api/me/presence", Answer::json(503, R"({"error":"busy","message":"Сервис занят"})"));
    auto screen = makeScreen();
    ASSERT_TRUE(screen->location());
    for (int i = 1; i <= 2; ++i) {
        screen->location()->turnOff();
        // The error text is the same both times, so only the growing failures() count tells the
        // second refusal from the first.
        ASSERT_TRUE(test::runUntil([&] { return screen->failures() == i; })) << "refusal " << i;
        EXPECT_EQ(screen->error(), QStringLiteral("Сервис занят"));
    }
    EXPECT_EQ(bodiesTo("PUT", "/api/me/presence").size(), 2);
}

// A link that may not open is said on the error line: the press must not look as if it did nothing.
TEST_F(ProfileScreenModelTest, TelegramLinkOpensOnlyOverHttpsOrFromTheServiceItself) {
    const struct {
        QString url;
        bool opened;
    } cases[] = {{QStringLiteral("https://t.me/bot?start=x"), true},
                 {service.baseUrl() + QStringLiteral("/tg"), true},
                 {QStringLiteral("http://t.me/bot"), false},
                 {QStringLiteral("javascript:alert(1)"), false}};
    for (const auto& c : cases) {
        auto screen = makeScreen();
        // The platform is shared by the cases, so links opened by an earlier one have to be
        // cleared.
        platform.openedUrls.clear();
        service.route("POST", "/api/me/telegram-link", Answer::json(200, model::encode(model::TelegramLinkDto{c.url})));
        screen->enableTelegram();
        ASSERT_TRUE(test::runUntil([&] { return screen->running() == 0; }));
        // The exact list shows that an accepted link is opened once and unchanged. The http link
        // to the same host as the first case is refused, so the host alone does not let it
        // through.
        EXPECT_EQ(platform.openedUrls, c.opened ? QStringList{c.url} : QStringList{}) << c.url.toStdString();
        EXPECT_EQ(screen->error(), c.opened ? QString() : Strings::get(QStringLiteral("profile.telegramLinkRefused")))
            << c.url.toStdString();
    }
}

// A field the user changed keeps the change whatever the service says meanwhile; one left alone
// follows the user, so that a save of the other field never writes back an older text (a page
// entered before its last save had come back, a name changed on another device).
TEST_F(ProfileScreenModelTest, ScreenWaitsForAUserAndKeepsOnlyWhatTheUserTyped) {
    // Replaces the user from SetUp() before the screen exists, so that the screen has to pick up a
    // user who arrives later.
    repo.setMe(std::nullopt);
    auto screen = makeScreen();
    EXPECT_FALSE(screen->present());
    EXPECT_EQ(screen->location(), nullptr);
    repo.setMe(anna(QStringLiteral("+7 5")));
    EXPECT_TRUE(screen->present());
    EXPECT_EQ(screen->phone(), QStringLiteral("+7 5"));
    screen->editPhone(QStringLiteral("+7 55"));
    model::Me changed = anna(QStringLiteral("+7 6"));
    changed.displayName = QStringLiteral("Другая");
    repo.setMe(changed);
    EXPECT_EQ(screen->phone(), QStringLiteral("+7 55")) << "a later user does not overwrite what was typed";
    EXPECT_EQ(screen->name(), QStringLiteral("Другая"));

    service.route("PATCH", "/api/me", Answer::json(200, model::encode(changed)));
    screen->fieldLeft();
    ASSERT_TRUE(test::runUntil([&] { return !screen->dirty(); }));
    // The body joins the followed name with the typed phone. A name kept from the time the screen
    // first got its user would have undone the change to "Другая".
    EXPECT_EQ(bodiesTo("PATCH", "/api/me").back(), R"({"displayName":"Другая","phone":"+7 55"})");
}

TEST_F(ProfileScreenModelTest, EveryTextFromTheServiceReachesTheProfileBounded) {
    for (const auto& hostile : test::hostileTexts()) {
        model::HistoryItem item;
        item.request = test::requestSaying(hostile.text, 1, model::RequestState::DONE);
        item.role = QStringLiteral("requester");
        service.route("GET", "/api/me/history", Answer::json(200, model::encode(QList<model::HistoryItem>{item})));
        // Starts from the user already in the repository; the name is overwritten in each round,
        // so the texts do not pile up.
        model::Me me = *repo.me();
        me.displayName = hostile.text;
        repo.setMe(me);
        auto screen = makeScreen();
        // The hostile text comes in by two ways, the name and a history item. The check has to
        // wait for the history, or it would examine the name alone.
        ASSERT_TRUE(test::runUntil([&] { return !screen->history().isEmpty(); }));
        EXPECT_EQ(test::unboundedTexts(QVariant::fromValue<QObject*>(screen.get())), QStringList()) << hostile.name;
    }
}

}  // namespace
