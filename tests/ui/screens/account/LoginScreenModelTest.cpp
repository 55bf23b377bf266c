/*
 * Drives the login screen's model against a scripted HTTP service and checks what it sends, what
 * it shows, and what ends up in the repo and the platform. A test normally routes the service's
 * replies first, builds the screen, acts on it, and then runs the event loop until a condition
 * holds, because answers arrive asynchronously. Two paths to a session are followed: a sign-in
 * posted by the screen itself, and a link whose code is exchanged for an account that is put to
 * the user as a question. In both, success shows as a token on the platform, a user in the repo
 * and the done signal.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSignalSpy>

#include "strings/Strings.h"
#include "support/EventLoop.h"
#include "support/ScreenHarness.h"
#include "ui/screens/account/LoginScreenModel.h"

using namespace velmora;
using test::Answer;
using ui::screens::LoginScreenModel;

namespace {

class LoginScreenModelTest : public ::testing::Test, protected test::ScreenHarness {
protected:
    // The repo goes in after construction, so a test that must attach a spy before the model sees
    // the repo cannot use this helper and builds its own screen.
    std::unique_ptr<LoginScreenModel> makeScreen() {
        auto screen = std::make_unique<LoginScreenModel>();
        screen->setRepo(&repo);
        return screen;
    }

    void serveSession(const QByteArray& session) {
        service.route("POST", "/api/auth/test", Answer::json(200, session));
    }

    // A missing token and a token holding an empty string are distinct inputs here, and
    // SessionWithoutTokenIsAFailedSignIn passes both.
    QByteArray session(std::optional<QString> token) {
        model::AuthSession session;
        session.token = std::move(token);
        session.user = user(7, true, true);
        return model::encode(session);
    }

    // Searches from the newest request back, so a path requested twice yields the later one. The
    // pointer leads into the service's own list: read it before the loop runs again and more
    // requests can be recorded. Null means no request had that path.
    const test::RecordedRequest* lastRequestTo(const QByteArray& path) {
        for (auto it = service.requests().crbegin(); it != service.requests().crend(); ++it) {
            if (it->path() == path)
                return &*it;
        }
        return nullptr;
    }
};

TEST_F(LoginScreenModelTest, TestCardShowsOnlyForTheTestEnvironment) {
    auto screen = makeScreen();
    EXPECT_FALSE(screen->showTestCard());
    // The match is exact, so "Test" does not count. "test" comes first and the same screen is used
    // for all the cases, so the second boot also shows that a card already visible goes away
    // again.
    const std::pair<const char*, bool> cases[] = {{"test", true}, {"Test", false}, {"", false}, {"prod", false}};
    for (const auto& [env, shown] : cases) {
        service.route("GET", "/api/version",
                      Answer::json(200, QByteArray(R"({"version":"1","knowledgeHash":"h","env":")") + env + "\"}"));
        // Boot is awaited, so the environment from the version reply is in place before the card
        // is checked.
        QCoro::waitFor(repo.boot());
        EXPECT_EQ(screen->showTestCard(), shown) << env;
    }
}

TEST_F(LoginScreenModelTest, TestSignInTrimsSendsAndroidAndFinishesAfterTheScreenIsGone) {
    serveSession(session(QStringLiteral("tok")));
    auto screen = makeScreen();
    QSignalSpy done(screen.get(), &LoginScreenModel::done);
    // U+3000 is the ideographic space. It has to be trimmed as the ASCII blanks and the tab are,
    // leaving "driver" and "secret" in the body compared below.
    screen->setLogin(QStringLiteral("  driver \u3000"));
    screen->setSecret(QStringLiteral("\tsecret "));
    // The hand-over removes the screen at once, as the shell's navigation does.
    QObject::connect(screen.get(), &LoginScreenModel::done, [&screen] { screen.release()->deleteLater(); });
    // The spy was connected before the lambda, so it counts the signal first. Once done fires,
    // `screen` has released its pointer and is null, so nothing below may use it. deleteLater puts
    // the deletion off to the event loop, so the model is not destroyed inside its own signal.
    screen->submitTest();

    // The inbox request is the sign that the work after the hand-over went on without the screen.
    // The knowledge check at the end relies on that request having gone out no later than this
    // one.
    ASSERT_TRUE(test::runUntil([&] { return lastRequestTo("/api/inbox") != nullptr; }));
    EXPECT_EQ(done.count(), 1);
    EXPECT_EQ(platform.token, QStringLiteral("tok"));
    EXPECT_EQ(repo.me()->id, 7);
    const test::RecordedRequest* signIn = lastRequestTo("/api/auth/test");
    ASSERT_NE(signIn, nullptr);
    // Compared byte for byte, so the order of the fields and the client value count as well as the
    // trimming.
    EXPECT_EQ(signIn->body, R"({"login":"driver","secret":"secret","client":"android"})");
    EXPECT_NE(lastRequestTo("/api/knowledge"), nullptr);
}

TEST_F(LoginScreenModelTest, SessionWithoutTokenIsAFailedSignIn) {
    // First no token at all, then a token that is present but an empty string. The has_value()
    // printed on failure tells which of the two broke.
    for (const std::optional<QString>& token : {std::optional<QString>(), std::optional(QString())}) {
        serveSession(session(token));
        auto screen = makeScreen();
        screen->submitTest();
        // Waits for the call to end, not for the error, so a sign-in accepted by mistake fails on
        // the checks below instead of timing out here.
        ASSERT_TRUE(test::runUntil([&] { return screen->running() == 0; }));
        EXPECT_EQ(screen->error(), Strings::get(QStringLiteral("login.error"))) << token.has_value();
        // The reply did carry a user, so these two checks show that a user without a token is not
        // taken over even in part.
        EXPECT_FALSE(platform.token);
        EXPECT_FALSE(repo.me());
    }
}

TEST_F(LoginScreenModelTest, RefusedSignInShowsTheServiceMessageAndKeepsTheFields) {
    service.route("POST", "/api/auth/test", Answer::json(401, R"({"error":"bad_secret","message":"Неверный секрет"})"));
    auto screen = makeScreen();
    screen->setLogin(QStringLiteral("driver"));
    screen->setSecret(QStringLiteral("wrong"));
    screen->submitTest();
    ASSERT_TRUE(test::runUntil([&] { return !screen->error().isEmpty(); }));
    EXPECT_EQ(screen->error(), u"Неверный секрет");
    // Both fields keep what was typed, so another try needs only the wrong one changed.
    EXPECT_EQ(screen->login(), u"driver");
    EXPECT_EQ(screen->secret(), u"wrong");
    EXPECT_FALSE(platform.token);
}

// The screen's own failure text stands in for a refusal that says nothing.
TEST_F(LoginScreenModelTest, ARefusalWithoutAMessageShowsTheSignInErrorText) {
    service.route("POST", "/api/auth/test", Answer::json(401, R"({"error":"bad_secret","message":""})"));
    auto screen = makeScreen();
    screen->submitTest();
    // Waits on the count of failures and not on the text, so a refusal shown as an empty line
    // would reach the comparison below.
    ASSERT_TRUE(test::runUntil([&] { return screen->failures() == 1; }));
    EXPECT_EQ(screen->error(), Strings::get(QStringLiteral("login.error")));
}

TEST_F(LoginScreenModelTest, UserAlreadySignedInIsHandedOverOnceTheScreenIsBuilt) {
    repo.setMe(user(3, false, false));
    // Built by hand because the spy has to be connected before setRepo: that call is what lets the
    // model see the user already signed in.
    LoginScreenModel screen;
    QSignalSpy done(&screen, &LoginScreenModel::done);
    screen.setRepo(&repo);
    EXPECT_EQ(done.count(), 0) << "the host connects to done only after the screen is built";
    // The hand-over comes from the event loop, not from inside setRepo. Emitted there, it would be
    // lost on a host that connects afterwards.
    ASSERT_TRUE(test::runUntil([&] { return done.count() == 1; }));
    // The signal's first argument carries the signed-in user itself.
    EXPECT_EQ(done.at(0).at(0).value<model::Me>().id, 3);
}

TEST_F(LoginScreenModelTest, ASignInPressedAgainWhileTheFirstHangsGoesOut) {
    // The service takes the request and gives no answer, so the first sign-in is still in flight
    // when the second is pressed.
    service.route("POST", "/api/auth/test", Answer::silence());
    auto screen = makeScreen();
    const auto signIns = [this] {
        return std::count_if(service.requests().cbegin(), service.requests().cend(),
                             [](const test::RecordedRequest& r) { return r.path() == "/api/auth/test"; });
    };
    screen->submitTest();
    // The first request must have reached the service before the second press, otherwise the test
    // would not show a press made while one hangs.
    ASSERT_TRUE(test::runUntil([&] { return signIns() == 1; }));
    screen->submitTest();
    EXPECT_TRUE(test::runUntil([&] { return signIns() == 2; }));
}

TEST_F(LoginScreenModelTest, TelegramPageCarriesTheClientKindAndAFreshNonce) {
    auto screen = makeScreen();
    screen->signInTelegram();
    // The loop is not run between the presses or before the check, so each page must be opened
    // before signInTelegram returns.
    screen->signInTelegram();
    ASSERT_EQ(platform.openedUrls.size(), 2);
    // The base URL is escaped because its dots would otherwise match any character. \A and \z tie
    // the pattern to the whole string, and \z, unlike $, does not let a final newline through.
    static const QRegularExpression shape(QStringLiteral("\\A") + QRegularExpression::escape(service.baseUrl()) +
                                          QStringLiteral("/auth/telegram/widget\\?client=ios&nonce=[a-z0-9]{16}\\z"));
    for (const QString& url : platform.openedUrls)
        EXPECT_TRUE(shape.match(url).hasMatch()) << url.toStdString();
    // Both addresses fit the shape above, in which only the nonce can vary, so a difference
    // between them is a difference in the nonce.
    EXPECT_NE(platform.openedUrls[0], platform.openedUrls[1]);
    EXPECT_TRUE(platform.pending);
}

TEST_F(LoginScreenModelTest, VkIdIsOfferedOnlyWhenThisBuildCanSignInWithIt) {
    for (const bool available : {true, false}) {
        platform.vkId = available;
        // A new screen is built for each value, after the platform's flag is set.
        auto screen = makeScreen();
        EXPECT_EQ(screen->showVk(), available);
    }
}

TEST_F(LoginScreenModelTest, CancelledVkSignInShowsTheErrorText) {
    auto screen = makeScreen();
    screen->signInVk();
    // Checked without running the loop, so the text must be there by the time signInVk returns.
    EXPECT_EQ(screen->error(), Strings::get(QStringLiteral("login.error")));
}

TEST_F(LoginScreenModelTest, PrivacyPageAndVersionLine) {
    auto screen = makeScreen();
    screen->openPrivacy();
    // Comparing the whole list also shows that the page was opened once and nothing else with it.
    EXPECT_EQ(platform.openedUrls, QStringList{service.baseUrl() + QStringLiteral("/privacy")});
    EXPECT_EQ(screen->versionLine(), u"Версия 0.1.0");
}

// A sign-in link whose code this client cannot tie to its own sign-in names its account and waits:
// declined, nobody is signed in; confirmed, the account is the user's.
TEST_F(LoginScreenModelTest, ALinksAccountIsAskedAboutAndKeptOnlyOnceConfirmed) {
    service.route("POST", "/api/auth/exchange",
                  Answer::json(200, R"({"token":"foreign","user":{"id":9,"displayName":"Мария"}})"));
    // The stream stays open after it is connected, so the confirmed session does not see it end
    // during the test.
    service.route("GET", "/api/events", Answer::eventStream().keepOpen());
    auto screen = makeScreen();
    QSignalSpy done(screen.get(), &LoginScreenModel::done);
    // The link carries a code and nothing of the nonce the page was opened with. waitFor returns
    // once the link has been dealt with, so the question can be read straight away.
    const auto linkArrives = [&] {
        screen->signInTelegram();
        QCoro::waitFor(repo.handleDeepLink(QStringLiteral("velmora://auth?code=c1")));
        return screen->accountText();
    };
    // The exchanged user has no phone field, hence the wording for a phone that is not given.
    EXPECT_EQ(linkArrives(), QStringLiteral("Войти как Мария (телефон не указан)?"));
    EXPECT_TRUE(screen->accountQuestion()->asked());
    screen->declineAccount();
    ASSERT_TRUE(test::runUntil([&] { return screen->accountText().isEmpty(); }));
    EXPECT_FALSE(screen->accountQuestion()->asked());
    EXPECT_EQ(repo.me(), std::nullopt);
    EXPECT_EQ(platform.token, std::nullopt);

    // The dialog reports its dismissal before the confirmation: the confirmation still holds.
    EXPECT_EQ(linkArrives(), QStringLiteral("Войти как Мария (телефон не указан)?"));
    // A confirmation made before this holds is ignored, as
    // TheQuestionTakesNoYesInTheMomentItAppearsAndNoOtherAccount shows.
    ASSERT_TRUE(test::runUntil([&] { return screen->accountAnswerable(); }));
    // Both calls are made in one go. Running the loop between them would let the decline empty the
    // question, as in the first half, and leave nothing to confirm.
    screen->declineAccount();
    screen->confirmAccount();
    ASSERT_TRUE(test::runUntil([&] { return done.count() == 1; }));
    EXPECT_EQ(repo.me()->id, 9);
    EXPECT_EQ(platform.token, QStringLiteral("foreign"));
    EXPECT_TRUE(screen->accountText().isEmpty());
    EXPECT_FALSE(screen->accountQuestion()->asked());
}

// The name is the account's own choice (anyone may call themselves "Алексей"): the question also
// names the phone the service holds for it, every digit but the last four hidden, as the service
// wrote it.
TEST_F(LoginScreenModelTest, TheQuestionNamesTheAccountsPhoneBesideItsName) {
    // Digits are hidden one for one and other characters stay: the second number has 11 digits, so
    // 7 become dots and 4567 remains with its dash. A number of four digits has nothing to hide,
    // and an empty string reads the same as null.
    const struct {
        const char* phone;  // the JSON value
        const char* question;
    } cases[] = {
        {R"("+79990000003")", "Войти как Алексей (телефон +•••••••0003)?"},
        {R"("+7 (999) 123-45-67")", "Войти как Алексей (телефон +• (•••) •••-45-67)?"},
        {R"("4567")", "Войти как Алексей (телефон 4567)?"},
        {"null", "Войти как Алексей (телефон не указан)?"},
        {R"("")", "Войти как Алексей (телефон не указан)?"},
    };
    auto screen = makeScreen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phone);
        service.route("POST", "/api/auth/exchange",
                      Answer::json(200, QByteArray(R"({"token":"foreign","user":{"id":9,"displayName":"Алексей",)"
                                                   R"("phone":)") +
                                            c.phone + "}}"));
        screen->signInTelegram();
        QCoro::waitFor(repo.handleDeepLink(QStringLiteral("velmora://auth?code=c1")));
        EXPECT_EQ(screen->accountText(), QString::fromUtf8(c.question));
        // One screen serves all the cases, so the question must be cleared here: while one stands,
        // a further link is refused and the next case would see the old text.
        repo.declineSignIn();
    }
}

// The question appears under the user's pointer: a press in the moment after it appears (a double
// click, or a press a page timed for it) does not say yes; once the moment is over, a press does.
// A further link meanwhile leaves it as it is and says why on the screen.
TEST_F(LoginScreenModelTest, TheQuestionTakesNoYesInTheMomentItAppearsAndNoOtherAccount) {
    service.route("POST", "/api/auth/exchange",
                  Answer::json(200, R"({"token":"foreign","user":{"id":9,"displayName":"Алексей"}})"));
    service.route("GET", "/api/events", Answer::eventStream().keepOpen());
    auto screen = makeScreen();
    QSignalSpy done(screen.get(), &LoginScreenModel::done);
    screen->signInTelegram();
    QCoro::waitFor(repo.handleDeepLink(QStringLiteral("velmora://auth?code=c1")));
    const QString question = screen->accountText();
    ASSERT_FALSE(question.isEmpty());
    EXPECT_FALSE(screen->accountAnswerable());
    screen->confirmAccount();
    // Runs what is queued, so a yes wrongly accepted would have its chance to show before the
    // checks.
    test::runQueued();
    EXPECT_EQ(repo.me(), std::nullopt);
    EXPECT_EQ(screen->accountText(), question);

    // The route answers both codes with the same account, so it is the error text that tells the
    // second link was turned away.
    QCoro::waitFor(repo.handleDeepLink(QStringLiteral("velmora://auth?code=c2")));
    EXPECT_EQ(screen->accountText(), question);
    EXPECT_EQ(screen->error(), Strings::get(QStringLiteral("login.linkRefused")));

    ASSERT_TRUE(test::runUntil([&] { return screen->accountAnswerable(); }));
    screen->confirmAccount();
    ASSERT_TRUE(test::runUntil([&] { return done.count() == 1; }));
    EXPECT_EQ(repo.me()->id, 9);
    EXPECT_EQ(platform.token, QStringLiteral("foreign"));
}

}  // namespace
