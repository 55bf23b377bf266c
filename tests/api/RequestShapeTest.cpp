// What each operation puts on the wire, byte for byte.
#include "ApiFixture.h"

#include "model/ModelSamples.h"

#include <QNetworkCookie>
#include <QNetworkCookieJar>

namespace {

using namespace velmora;
using api::VelmoraApi;
using model::ClientKind;
namespace samples = model::samples;

// One call with the request it must produce. `target` is compared in its encoded form, path and
// query together, so the order of parameters matters as well.
struct ShapeCase {
    // Ends up in the test name through the lambda of each table: letters, digits and underscores
    // only, with no repeats within a table.
    const char* name;
    // Has no result, so that operations returning different types fit into one table; `calling`
    // drops the result.
    std::function<QCoro::Task<>(VelmoraApi&)> call;
    QByteArray verb;
    QByteArray target;
    // In the tables `{}` is this absent body, while the string "{}" is an empty JSON object that
    // is sent with a Content-Type. Mixing them up changes what is tested.
    std::optional<QByteArray> body;  // none: no body and no Content-Type
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// Turns a call with any result type into one without a result; an exception from the call still
// passes through the `co_await`. T is found from the `std::function` argument, so a bare lambda
// would not do: it has to be wrapped first.
template <class T>
std::function<QCoro::Task<>(VelmoraApi&)> calling(std::function<QCoro::Task<T>(VelmoraApi&)> call) {
    // The coroutine reads `call` from the closure, so the returned function must outlive the
    // running task. The test meets this by calling it from the parameter, which lives as long as
    // the test.
    return [call](VelmoraApi& api) -> QCoro::Task<> { co_await call(api); };
}

// `expr` is the member call written without its object. Commas inside the call's own parentheses
// do not split the macro argument, so `CALL(pros(55.75, 37.61, std::nullopt))` works. The lambda
// captures nothing, hence the arguments have to be literals or names visible everywhere.
#define CALL(expr) calling(std::function([](VelmoraApi& a) { return a.expr; }))

// Each row of the five tables below runs as a test of its own on a new fixture, so the service
// starts with no requests recorded and the token is "tok".
class RequestShape : public test::ApiFixture, public testing::WithParamInterface<ShapeCase> {};

TEST_P(RequestShape, SendsMethodTargetHeadersAndBody) {
    // Swallows ApiException alone; an exception of another type still fails the test.
    try {
        test::runTask(GetParam().call(api));  // every answer is the fake's 404: only the request matters here
    } catch (const api::ApiException&) {}

    // Guards `first()` against an empty list, and also shows that an error answer leads to no
    // second request.
    ASSERT_EQ(service.requests().size(), 1);
    const auto& sent = service.requests().first();
    EXPECT_EQ(sent.method, GetParam().verb);
    EXPECT_EQ(sent.target, GetParam().target);
    EXPECT_EQ(sent.header("Accept"), "application/json");
    // Expected of every row, the sign-in calls included, because the fixture has a token for all
    // of them.
    EXPECT_EQ(sent.header("Authorization"), "Bearer tok");
    EXPECT_FALSE(sent.hasHeader("Cookie"));
    if (const auto& body = GetParam().body) {
        EXPECT_EQ(sent.header("Content-Type"), "application/json");
        EXPECT_EQ(sent.body, *body);
    } else {
        EXPECT_FALSE(sent.hasHeader("Content-Type"));
        EXPECT_TRUE(sent.body.isEmpty());
        // Without a stated length a server waits for the body of a POST until the connection closes.
        if (sent.method != "GET" && sent.method != "DELETE") {
            EXPECT_EQ(sent.header("Content-Length"), "0");
        }
    }
}

// An empty login is sent as `""` and not left out. The client kind travels in lower case, as `ios`
// or `android`. Logout has no body, so it must state a length of 0.
INSTANTIATE_TEST_SUITE_P(SignIn, RequestShape,
                         testing::Values(ShapeCase{"Version", CALL(version()), "GET", "/api/version", {}},
                                         ShapeCase{"VkId", CALL(authVkId("vk", ClientKind::IOS)), "POST",
                                                   "/api/auth/vk/id", R"({"accessToken":"vk","client":"ios"})"},
                                         ShapeCase{"TestWithEmptyLogin", CALL(authTest("", "s", ClientKind::ANDROID)),
                                                   "POST", "/api/auth/test",
                                                   R"({"login":"","secret":"s","client":"android"})"},
                                         ShapeCase{"Exchange", CALL(exchangeCode("c1", ClientKind::IOS)), "POST",
                                                   "/api/auth/exchange", R"({"code":"c1","client":"ios"})"},
                                         ShapeCase{"Logout",
                                                   calling(std::function([](VelmoraApi& a) { return a.logout(); })),
                                                   "POST",
                                                   "/api/auth/logout",
                                                   {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Fields that were not set are left out: a patch holding only the consent sends that one key, and
// a chat message with only text sends no other. An empty list is different, since it is sent as
// `"codes":[]`. Where the expected body comes from `model::encode`, the row checks that the client
// sends the encoded object unchanged, not what the encoding looks like.
INSTANTIATE_TEST_SUITE_P(
    Account, RequestShape,
    testing::Values(
        ShapeCase{"Knowledge", CALL(knowledge()), "GET", "/api/knowledge", {}},
        ShapeCase{"ChatSendTextOnly", CALL(chatSend(model::ChatSend{.text = "hi"})), "POST", "/api/chat",
                  R"({"text":"hi"})"},
        ShapeCase{"ChatReset", CALL(chatReset()), "DELETE", "/api/chat", {}},
        ShapeCase{"PatchConsentOnly", CALL(patchMe(model::MePatch{.consent = true})), "PATCH", "/api/me",
                  R"({"consent":true})"},
        ShapeCase{"PutVehicle", CALL(putVehicle(42, samples::vehicle())), "PUT", "/api/me/vehicles/42",
                  model::encode(samples::vehicle())},
        ShapeCase{"SetCurrentVehicle", CALL(setCurrentVehicle(42)), "POST", "/api/me/vehicles/42/current", {}},
        ShapeCase{"DeleteVehicle", CALL(deleteVehicle(42)), "DELETE", "/api/me/vehicles/42", {}},
        ShapeCase{"EmptyEquipment", CALL(putVehicleEquipment(42, {})), "PUT", "/api/me/vehicles/42/equipment",
                  R"({"codes":[]})"},
        ShapeCase{"Readiness", CALL(putReadiness({"tow", "jump_start"})), "PUT", "/api/me/readiness",
                  R"({"codes":["tow","jump_start"]})"},
        ShapeCase{"Presence", CALL(putPresence(samples::presenceUpdate())), "PUT", "/api/me/presence",
                  model::encode(samples::presenceUpdate())},
        ShapeCase{"Home", CALL(putHome(model::LatLon{55.0, 37.5})), "PUT", "/api/me/home",
                  R"({"lat":55.0,"lon":37.5})"},
        ShapeCase{"DeviceToken",
                  calling(std::function([](VelmoraApi& a) { return a.deviceToken("android_rustore", "t"); })), "POST",
                  "/api/me/device-token", R"({"platform":"android_rustore","token":"t"})"},
        ShapeCase{"TelegramLink", CALL(telegramLink()), "POST", "/api/me/telegram-link", {}},
        ShapeCase{
            "DeleteMe", calling(std::function([](VelmoraApi& a) { return a.deleteMe(); })), "DELETE", "/api/me", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The coordinate 55 is passed as an integer but written as `55.0`. The kinds are joined by a comma
// that is then encoded, so "fuel" and "tyres" give `fuel%2Ctyres`. With no kinds the parameter
// stays, as `kinds=`, whereas an absent failure code removes its parameter. That code comes last
// for pros but first for rewards, and its text follows the query rules: the space becomes `+` and
// the plus `%2B`.
INSTANTIATE_TEST_SUITE_P(
    Lookups, RequestShape,
    testing::Values(
        ShapeCase{"PoisWithKinds",
                  CALL(mapPois(55, 0.0005, 5000, {"fuel", "tyres"})),
                  "GET",
                  "/api/map/pois?lat=55.0&lon=5.0E-4&radiusM=5000&kinds=fuel%2Ctyres",
                  {}},
        ShapeCase{"PoisWithoutKinds",
                  CALL(mapPois(55.75, 37.61, 100, {})),
                  "GET",
                  "/api/map/pois?lat=55.75&lon=37.61&radiusM=100&kinds=",
                  {}},
        ShapeCase{"Nearby",
                  CALL(mapNearby(-33.5, 151.25, 1000)),
                  "GET",
                  "/api/map/nearby?lat=-33.5&lon=151.25&radiusM=1000",
                  {}},
        ShapeCase{
            "ProsWithoutCode", CALL(pros(55.75, 37.61, std::nullopt)), "GET", "/api/pros?lat=55.75&lon=37.61", {}},
        ShapeCase{
            "ProsWithEncodedCode",
            CALL(pros(55.75, 37.61, QStringLiteral("прокол шины+"))),
            "GET",
            "/api/"
            "pros?lat=55.75&lon=37.61&failureCode=%D0%BF%D1%80%D0%BE%D0%BA%D0%BE%D0%BB+%D1%88%D0%B8%D0%BD%D1%8B%2B",
            {}},
        ShapeCase{"RewardCodeFirst",
                  CALL(rewardSuggestion(QStringLiteral("flat_tyre"), 55.75, 37.61)),
                  "GET",
                  "/api/rewards/suggest?failureCode=flat_tyre&lat=55.75&lon=37.61",
                  {}},
        ShapeCase{"RewardWithoutCode",
                  CALL(rewardSuggestion(std::nullopt, 1e7, -0.5)),
                  "GET",
                  "/api/rewards/suggest?lat=1.0E7&lon=-0.5",
                  {}}),
    [](const auto& info) { return std::string(info.param.name); });

// No reward publishes with an empty object, while a reward of 0 is a value and is sent. The id
// 9007199254740993 is 2^53 + 1, which a double would round to 9007199254740992, so the row fails
// if ids ever pass through floating point. Optional comments and texts disappear when absent, but
// an empty cancel reason is kept. The message kind is written even though the caller left it at
// its default.
INSTANTIATE_TEST_SUITE_P(
    Requests, RequestShape,
    testing::Values(
        ShapeCase{"Draft", CALL(createDraft(samples::draftCreate())), "POST", "/api/requests/draft",
                  model::encode(samples::draftCreate())},
        ShapeCase{"AnswerUnchanged", CALL(answer(7, "  yes ")), "POST", "/api/requests/7/answer",
                  R"({"text":"  yes "})"},
        ShapeCase{"MovePoint", CALL(movePoint(7, model::LatLon{55.75, 37.61})), "PUT", "/api/requests/7/point",
                  R"({"lat":55.75,"lon":37.61})"},
        ShapeCase{"PublishFree", CALL(publish(7, std::nullopt)), "POST", "/api/requests/7/publish", "{}"},
        ShapeCase{"PublishZero", CALL(publish(7, 0)), "POST", "/api/requests/7/publish", R"({"rewardRub":0})"},
        ShapeCase{"IdBeyondDoubles", CALL(request(9007199254740993)), "GET", "/api/requests/9007199254740993", {}},
        ShapeCase{"AiDialog", CALL(aiDialog(7)), "GET", "/api/requests/7/ai", {}},
        ShapeCase{"Choose", CALL(choose(7, 42)), "POST", "/api/requests/7/choose", R"({"responseId":42})"},
        ShapeCase{"Unchoose", CALL(unchoose(7)), "POST", "/api/requests/7/unchoose", {}},
        ShapeCase{"CallPros", CALL(callPros(7)), "POST", "/api/requests/7/pros", {}},
        ShapeCase{"CancelEmptyReason", CALL(cancel(7, "")), "POST", "/api/requests/7/cancel", R"({"reason":""})"},
        ShapeCase{"CompleteWithComment", CALL(complete(7, "not_helped", QStringLiteral("c"))), "POST",
                  "/api/requests/7/complete", R"({"result":"not_helped","comment":"c"})"},
        ShapeCase{"CompleteWithoutComment", CALL(complete(7, "helped", std::nullopt)), "POST",
                  "/api/requests/7/complete", R"({"result":"helped"})"},
        ShapeCase{"ReviewWithoutText", CALL(review(7, 5, std::nullopt)), "POST", "/api/requests/7/reviews",
                  R"({"score":5})"},
        ShapeCase{"NegativeId", CALL(track(-3)), "GET", "/api/requests/-3/track", {}},
        ShapeCase{"Active", CALL(myActiveRequest()), "GET", "/api/requests/active", {}},
        ShapeCase{"MessageKeepsDefaultKind", CALL(sendRequestMessage(7, model::SendMessageDto{.text = "x"})), "POST",
                  "/api/requests/7/messages", R"({"text":"x","kind":"text"})"},
        ShapeCase{"Report", CALL(report(7)), "POST", "/api/requests/7/report", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Text goes out as given: a comment of two spaces is not trimmed or dropped, and the code " 0042 "
// keeps its spaces and leading zeros because it is sent as a string. In a share token the
// characters `/`, `?`, `#` and `%` are encoded, so "a/b?c#d%" cannot add a path level, a query or
// a fragment, while `-_.~` stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Helper, RequestShape,
    testing::Values(
        ShapeCase{"Inbox", CALL(inbox()), "GET", "/api/inbox", {}},
        ShapeCase{"RespondWithoutComment", CALL(respond(7, std::nullopt)), "POST", "/api/requests/7/responses", "{}"},
        ShapeCase{"RespondBlankUnchanged", CALL(respond(7, QStringLiteral("  "))), "POST", "/api/requests/7/responses",
                  R"({"comment":"  "})"},
        ShapeCase{"Withdraw", CALL(withdraw(7)), "DELETE", "/api/requests/7/responses/mine", {}},
        ShapeCase{"Track", calling(std::function([](VelmoraApi& a) { return a.postTrack(7, 55.75, 37.61); })), "POST",
                  "/api/requests/7/track", R"({"lat":55.75,"lon":37.61})"},
        ShapeCase{"CodeUnchanged", CALL(confirmCode(7, " 0042 ")), "POST", "/api/requests/7/confirm-code",
                  R"({"code":" 0042 "})"},
        ShapeCase{"PlainShareToken", CALL(byShareToken("Ab12-_.~")), "GET", "/api/r/Ab12-_.~", {}},
        ShapeCase{"ShareTokenStaysOneSegment", CALL(byShareToken("a/b?c#d%")), "GET", "/api/r/a%2Fb%3Fc%23d%25", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// For rules that take several requests or another client to show, which the one-request tables
// cannot do.
class Requests : public test::ApiFixture {};

TEST_F(Requests, BaseUrlKeepsItsPathWhateverItsTrailingSlashes) {
    for (const QString& suffix : {QString("/base"), QString("/base/"), QString("/base///")}) {
        // No slash, one and three must all give the same target, with exactly one slash between
        // the base path and `/api`.
        api::VelmoraApi based(service.baseUrl() + suffix, tokens(), network);
        // The service has no route here and answers 404, so the call throws; the request is
        // recorded all the same.
        EXPECT_ANY_THROW(test::runTask(based.version()));
        EXPECT_EQ(service.requests().last().target, "/base/api/version") << suffix.toStdString();
    }
}

// The three tokens go through one client, so a token remembered from an earlier request would show
// in the next header. An empty token still sends "Bearer " with nothing after it; only an absent
// one leaves the header out.
TEST_F(Requests, BearerFollowsTheStoredTokenOnEveryRequest) {
    const struct {
        std::optional<QString> token;
        std::optional<QByteArray> header;
    } cases[] = {{QStringLiteral("abc"), "Bearer abc"}, {QString(), "Bearer "}, {std::nullopt, std::nullopt}};
    for (const auto& c : cases) {
        token = c.token;
        EXPECT_ANY_THROW(test::runTask(api.me()));
        // Requests add up over the loop, so the newest one belongs to this case.
        const auto& sent = service.requests().last();
        EXPECT_EQ(sent.hasHeader("Authorization"), c.header.has_value());
        if (c.header) {
            EXPECT_EQ(sent.header("Authorization"), *c.header);
        }
    }
}

TEST_F(Requests, NeverSendsOrKeepsCookies) {
    const QUrl url(service.baseUrl());
    // Puts a cookie for the service into the jar first. With an empty jar, a client that does send
    // cookies would pass unnoticed on its first request.
    network.cookieJar()->setCookiesFromUrl({QNetworkCookie("jar", "1")}, url);
    // Queued for one request only. The body is a valid version so that the first call succeeds and
    // its Set-Cookie arrives with a normal answer; the second call gets the 404 and throws.
    service.enqueue(test::Answer::json(200, model::encode(samples::version())).header("Set-Cookie", "sid=2; Path=/"));

    test::runTask(api.version());
    EXPECT_ANY_THROW(test::runTask(api.version()));

    for (const auto& sent : service.requests())
        EXPECT_FALSE(sent.hasHeader("Cookie"));
    // The one left is the cookie put in above. Two would mean that `sid` was stored, and none that
    // the client had emptied a jar it shares.
    EXPECT_EQ(network.cookieJar()->cookiesForUrl(url).size(), 1);
}

}  // namespace
