/*
 * Plays a whole browser sign-in against a local fake service and checks the PKCE helpers it rests
 * on. login() passes the page's URL to an opener that only records it; a test then acts as the
 * browser, reading the state out of that URL and giving a return address to handleCallback(),
 * after which the code is exchanged at /oauth2/auth. An attempt ends in one answer, a token or
 * nothing, collected in the fixture's list. Tests that loop over cases clear that list before each
 * round, or an old answer would pass for the new one.
 */
#include "platform/Pkce.h"
#include "platform/VkIdSignIn.h"

#include "support/EventLoop.h"
#include "support/FakeService.h"

#include <QRegularExpression>
#include <QThread>
#include <QUrlQuery>

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace velmora::platform {
namespace {

// Also matches an empty text, so the length check beside it is what rules that out.
const QRegularExpression kBase64Url(QStringLiteral("^[A-Za-z0-9_-]*$"));

TEST(Pkce, VerifierStateAndChallengeHaveTheirLengthsInTheUrlSafeAlphabet) {
    const QString verifier = pkce::randomText(48);
    const QString state = pkce::randomText(16);
    const QString challenge = pkce::challenge(verifier);
    // Base64 without padding takes 8n/6 characters, rounded up: 48 random bytes give 64, 16 give
    // 22, and the 32 bytes of a SHA-256 digest give 43.
    for (const auto& [text, length] : {std::pair{verifier, 64}, std::pair{state, 22}, std::pair{challenge, 43}}) {
        EXPECT_EQ(text.size(), length) << text.toStdString();
        EXPECT_TRUE(kBase64Url.match(text).hasMatch()) << text.toStdString();
    }
    // Two draws of 48 random bytes practically never agree, so equality would mean a constant or
    // reseeded source.
    EXPECT_NE(pkce::randomText(48), verifier);
}

// In the last check the bytes fb ff split into the six-bit groups 62, 63 and, filled up with
// zeros, 60: the first two are the characters where the URL-safe alphabet differs from the
// standard one, and the third would be followed by padding.
TEST(Pkce, ChallengeIsTheS256TransformOfTheVerifier) {
    // The example of RFC 7636, appendix B.
    EXPECT_EQ(pkce::challenge(QStringLiteral("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")),
              QStringLiteral("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM"));
    // Bytes that standard Base64 writes with "+", "/" and "=".
    EXPECT_EQ(pkce::base64Url(QByteArray::fromHex("fbff")), QStringLiteral("-_8"));
}

class VkIdSignInTest : public ::testing::Test {
protected:
    // An empty origin stands for the fake service. The opener captures the fixture, so a sign-in
    // must not outlive the test that made it.
    std::unique_ptr<VkIdSignIn> makeSignIn(QString appId = QStringLiteral("51234"), VkIdLimits limits = {},
                                           QUrl origin = {}) {
        VkIdSettings settings{appId, origin.isEmpty() ? QUrl(service.baseUrl()) : origin, QStringLiteral("vk.com")};
        return std::make_unique<VkIdSignIn>(
            settings,
            [this](const QUrl& url) {
                opened << url;
                return true;
            },
            limits);
    }

    // Starts a sign-in and collects its answers.
    void login(VkIdSignIn& signIn) {
        // The answer may come from inside login() itself, as it does when sign-in is unavailable,
        // or later from the event loop.
        signIn.login([this](std::optional<QString> token) {
            answers << token;
            // Stays false once any answer has come on another thread.
            answeredOnMain = answeredOnMain && QThread::currentThread() == qApp->thread();
        });
    }

    // Reads the newest page, so a test that needs an earlier attempt's state must save it before
    // the next login(). At least one page must have been opened.
    QString sentState() const { return QUrlQuery(opened.last()).queryItemValue(QStringLiteral("state")); }
    // The scheme is "vk" followed by makeSignIn's default app id; a sign-in made with another id
    // would not take this address.
    QString callback(const QString& query) const { return QStringLiteral("vk51234://vk.com/blank.html?") + query; }
    // True at once if an answer is already there, so waiting for a second one means comparing the
    // list's size instead.
    bool answered() {
        return test::runUntil([this] { return !answers.isEmpty(); });
    }

    test::FakeService service;
    QList<QUrl> opened;
    QList<std::optional<QString>> answers;
    bool answeredOnMain = true;
};

TEST_F(VkIdSignInTest, AuthorisationPageCarriesTheSevenItemsInOrder) {
    const auto signIn = makeSignIn();
    login(*signIn);
    ASSERT_EQ(opened.size(), 1);
    const QUrl page = opened.first();
    EXPECT_EQ(page.path(), QStringLiteral("/authorize"));
    QStringList names;
    // Comparing the whole list catches a missing, extra or repeated item as well as a changed
    // order.
    for (const auto& [name, value] : QUrlQuery(page).queryItems(QUrl::FullyDecoded))
        names << name;
    EXPECT_EQ(names, (QStringList{"response_type", "client_id", "redirect_uri", "state", "code_challenge",
                                  "code_challenge_method", "scope"}));
    const QUrlQuery query(page);
    EXPECT_EQ(query.queryItemValue("response_type"), "code");
    EXPECT_EQ(query.queryItemValue("client_id"), "51234");
    EXPECT_EQ(query.queryItemValue("redirect_uri", QUrl::FullyDecoded), "vk51234://vk.com/blank.html");
    EXPECT_EQ(query.queryItemValue("state").size(), 22);
    EXPECT_EQ(query.queryItemValue("code_challenge").size(), 43);
    EXPECT_EQ(query.queryItemValue("code_challenge_method"), "S256");
    EXPECT_EQ(query.queryItemValue("scope"), "vkid.personal_info");
    EXPECT_TRUE(answers.isEmpty()) << "the browser has not come back yet";
}

TEST_F(VkIdSignInTest, CodeIsExchangedWithTheVerifierWhoseChallengeWasSent) {
    service.route("POST", "/oauth2/auth", test::Answer::json(200, R"({"access_token":"vk-token","expires_in":0})"));
    const auto signIn = makeSignIn();
    login(*signIn);
    const QString challenge = QUrlQuery(opened.last()).queryItemValue(QStringLiteral("code_challenge"));
    // The code is c+1 with its plus escaped. If it were escaped a second time on its way out, as
    // c%252B1, it would read back below as c%2B1.
    EXPECT_TRUE(signIn->handleCallback(callback("code=c%2B1&state=" + sentState() + "&device_id=d7")));

    ASSERT_TRUE(answered());
    EXPECT_EQ(answers, (QList<std::optional<QString>>{QStringLiteral("vk-token")}));
    EXPECT_TRUE(answeredOnMain);
    ASSERT_EQ(service.requests().size(), 1);
    const test::RecordedRequest& request = service.requests().first();
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded");
    // The code and the verifier belong in the body; a URL is more easily kept in logs.
    EXPECT_TRUE(request.query().isEmpty());
    const QUrlQuery form(QString::fromUtf8(request.body));
    QStringList names;
    for (const auto& [name, value] : form.queryItems())
        names << name;
    EXPECT_EQ(names,
              (QStringList{"grant_type", "code", "code_verifier", "client_id", "redirect_uri", "state", "device_id"}));
    EXPECT_EQ(form.queryItemValue("grant_type"), "authorization_code");
    EXPECT_EQ(form.queryItemValue("code", QUrl::FullyDecoded), "c+1");
    // The verifier is not on the page that was opened, so the test hashes the one sent here and
    // compares it with the challenge from that page.
    EXPECT_EQ(pkce::challenge(form.queryItemValue("code_verifier")), challenge);
    EXPECT_EQ(form.queryItemValue("redirect_uri", QUrl::FullyDecoded), "vk51234://vk.com/blank.html");
    EXPECT_EQ(form.queryItemValue("state"), sentState());
    EXPECT_EQ(form.queryItemValue("device_id"), "d7");
}

TEST_F(VkIdSignInTest, CallbacksThatDoNotMatchTheAttemptGiveNothingWithoutAnExchange) {
    struct Case {
        const char* name;
        // A function, because the state is known only once login() has opened the page.
        std::function<QString(const QString& state)> query;
    };
    const QList<Case> cases{
        {"another state", [](const QString&) { return QStringLiteral("code=c1&state=forged"); }},
        {"no state", [](const QString&) { return QStringLiteral("code=c1"); }},
        {"no code", [](const QString& state) { return "state=" + state; }},
        {"refused by the user", [](const QString& state) { return "error=access_denied&state=" + state; }},
    };
    for (const Case& c : cases) {
        answers.clear();
        const auto signIn = makeSignIn();
        login(*signIn);
        // True says that the address was this sign-in's to handle, not that the sign-in worked.
        EXPECT_TRUE(signIn->handleCallback(callback(c.query(sentState())))) << c.name;
        ASSERT_TRUE(answered()) << c.name;
        // A mismatch ends the attempt with nothing rather than leaving it waiting for a better
        // callback.
        EXPECT_EQ(answers, (QList<std::optional<QString>>{std::nullopt})) << c.name;
    }
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST_F(VkIdSignInTest, ExchangeAnswersOtherThanAStringTokenGiveNothing) {
    struct Case {
        const char* name;
        test::Answer answer;
    };
    // The first row carries a usable token under status 400, so reading the body without looking
    // at the status would fail it.
    const QList<Case> cases{
        {"error status with a token", test::Answer::json(400, R"({"access_token":"t","error":"invalid_grant"})")},
        {"error status", test::Answer::json(401, R"({"error":"invalid_client"})")},
        {"number token", test::Answer::json(200, R"({"access_token":12345})")},
        {"empty token", test::Answer::json(200, R"({"access_token":""})")},
        {"no token", test::Answer::json(200, R"({"user_id":1})")},
        {"not JSON", test::Answer::text(200, "<html>oops</html>", "text/html")},
        {"too slow", test::Answer::json(200, R"({"access_token":"late"})").delayed(5000)},
        {"broken connection", test::Answer::hangUp()},
    };
    for (const Case& c : cases) {
        answers.clear();
        service.route("POST", "/oauth2/auth", c.answer);
        // The limit of 200 ms runs out long before the answer delayed by 5000 ms. It holds for the
        // other rows too, where a slow reply would also give nothing.
        const auto signIn = makeSignIn(QStringLiteral("51234"), VkIdLimits{.exchangeMs = 200});
        login(*signIn);
        signIn->handleCallback(callback("code=c1&state=" + sentState()));
        ASSERT_TRUE(answered()) << c.name;
        EXPECT_EQ(answers, (QList<std::optional<QString>>{std::nullopt})) << c.name;
    }
}

TEST_F(VkIdSignInTest, ANewerAttemptAnswersTheOlderWithNothingAndOnlyItsOwnStateCounts) {
    service.route("POST", "/oauth2/auth", test::Answer::json(200, R"({"access_token":"second"})"));
    const auto signIn = makeSignIn();
    login(*signIn);
    const QString firstState = sentState();
    login(*signIn);
    ASSERT_TRUE(answered());
    // One answer only: the older attempt's, while the newer one is still waiting for its callback.
    EXPECT_EQ(answers, (QList<std::optional<QString>>{std::nullopt}));

    signIn->handleCallback(callback("code=c1&state=" + sentState()));
    ASSERT_TRUE(test::runUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers.last(), QStringLiteral("second"));
    // The first attempt's return finds nobody waiting, and is still no link into the app.
    EXPECT_TRUE(signIn->handleCallback(callback("code=c0&state=" + firstState)));
    // A sign-in after it goes out on the same idle connection, behind anything the late return sent.
    login(*signIn);
    signIn->handleCallback(callback("code=c2&state=" + sentState()));
    ASSERT_TRUE(test::runUntil([&] { return answers.size() == 3; }));
    // The exchanges of c1 and c2. One for c0 would have made three.
    EXPECT_EQ(service.requests().size(), 2);
    EXPECT_TRUE(service.requests().last().body.contains("code=c2"));
}

TEST_F(VkIdSignInTest, WithoutAnAppIdOrOverPlainHttpNothingIsOpenedAndNothingOffered) {
    const QList<std::pair<QString, QUrl>> cases{
        {QString(), QUrl()},
        {QStringLiteral(" "), QUrl()},
        {QStringLiteral("51234"), QUrl(QStringLiteral("http://id.vk.example"))},
    };
    // An empty origin falls back to the fake service, so the first two rows differ from a working
    // setup only in the app id, and the third only in its origin.
    for (const auto& [appId, origin] : cases) {
        answers.clear();
        const auto signIn = makeSignIn(appId, {}, origin);
        EXPECT_FALSE(signIn->available()) << appId.toStdString();
        login(*signIn);
        // Checked without running the event loop: the answer has to come before login() returns.
        EXPECT_EQ(answers, (QList<std::optional<QString>>{std::nullopt}));
    }
    // The list is not cleared between rows, so this covers all of them.
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(makeSignIn()->available());
}

// No attempt is running here, so the scheme alone decides. It is compared without regard to case,
// as URL schemes are, and a sign-in with an empty app id must not claim the bare "vk" that would
// be left of its scheme.
TEST_F(VkIdSignInTest, OnlyTheAppsOwnVkSchemeIsTakenAsACallback) {
    const auto signIn = makeSignIn();
    EXPECT_TRUE(signIn->handleCallback(QStringLiteral("VK51234://vk.com/blank.html?code=1")));
    EXPECT_FALSE(signIn->handleCallback(QStringLiteral("vk999://vk.com/blank.html?code=1")));
    EXPECT_FALSE(signIn->handleCallback(QStringLiteral("velmora://request/5")));
    EXPECT_FALSE(makeSignIn(QString())->handleCallback(QStringLiteral("vk://vk.com/blank.html")));
}

TEST_F(VkIdSignInTest, ABrowserThatNeverComesBackEndsTheAttempt) {
    // No callback is ever given, so only the attempt's own limit of 10 ms can bring the answer.
    const auto signIn = makeSignIn(QStringLiteral("51234"), VkIdLimits{.attemptMs = 10});
    login(*signIn);
    ASSERT_TRUE(answered());
    EXPECT_EQ(answers, (QList<std::optional<QString>>{std::nullopt}));
}

}  // namespace
}  // namespace velmora::platform
