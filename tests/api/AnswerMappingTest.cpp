// How answers of the service become results and ApiExceptions.
#include "ApiFixture.h"

#include "model/ModelSamples.h"

namespace {

using namespace velmora;
using test::Answer;
namespace samples = model::samples;

// Doubles as a valid body and as raw material for altered ones: left(10) cuts it mid-record, and
// mid(1) drops the opening brace so another key can be put in front.
const QByteArray kVersion = model::encode(samples::version());
// Carries an error code and message of its own, so a test can tell a parsed body from the code and
// general text made up from the status.
const QByteArray kError = R"({"error":"forbidden","message":"Нет доступа","details":{"field":"x"}})";

// One canned answer and what the caller must see for it. error and message are compared just for a
// non-zero status; a success or a network failure leaves them empty.
struct MappingCase {
    const char* name;
    Answer answer;
    std::optional<qint32> status;  // none: a success; 0: the network failure
    QString error = {};
    QString message = {};
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name in place of a
// dump of its bytes.
void PrintTo(const MappingCase& c, std::ostream* os) { *os << c.name; }

class AnswerMapping : public test::ApiFixture, public testing::WithParamInterface<MappingCase> {};

// Takes one of three ways: no status expects the decoded record, 0 the network failure, and
// another status an ApiException whose fields match the case.
TEST_P(AnswerMapping, MapsTheAnswer) {
    const MappingCase& c = GetParam();
    service.setFallback(c.answer);
    if (!c.status) {
        EXPECT_EQ(test::runTask(api.version()), samples::version());
        return;
    }
    const api::ApiException e = failureOf(api.version());
    if (*c.status == 0) {
        test::expectNetworkFailure(e);
        return;
    }
    EXPECT_EQ(e.status(), *c.status);
    EXPECT_EQ(e.payload().error, c.error);
    EXPECT_EQ(e.payload().message, c.message);
    EXPECT_EQ(QString::fromStdString(e.what()), c.message);
}

// Of the rows with status 0, five are 200s whose body is empty, mistyped, incomplete or cut: with
// no record to read they count as network failures. A status outside 2xx keeps its number even
// when its body is HTML, empty or of another shape; the code is then built from it, as 502 gives
// http_502. In the charset row the byte E9 is é in ISO-8859-1 but not valid UTF-8 by itself. Case
// names become test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerMapping,
    testing::Values(
        MappingCase{"Ok", Answer::json(200, kVersion), {}}, MappingCase{"Created", Answer::json(201, kVersion), {}},
        MappingCase{"UnknownKeysSkipped", Answer::json(200, R"({"extra":[1],)" + kVersion.mid(1)), {}},
        MappingCase{"VendorJsonType", Answer::text(200, kVersion, "application/vnd.velmora+json; charset=utf-8"), {}},
        MappingCase{"ErrorBody", Answer::json(403, kError), 403, "forbidden", "Нет доступа"},
        MappingCase{"ErrorBodyWithAnyType", Answer::text(401, R"({"error":"auth","message":"Войдите"})"), 401, "auth",
                    "Войдите"},
        MappingCase{
            "ErrorBodyInItsCharset",
            Answer::text(409, "{\"error\":\"e\",\"message\":\"caf\xE9\"}", "application/json; charset=ISO-8859-1"), 409,
            "e", QString::fromUtf8("café")},
        MappingCase{"BadRequestBody", Answer::json(400, R"({"error":"wrong_code","message":"Код не подходит"})"), 400,
                    "wrong_code", "Код не подходит"},
        MappingCase{"ProxyStatusFromTheService", Answer::json(407, kError), 407, "forbidden", "Нет доступа"},
        MappingCase{"TeapotStatus", Answer::json(418, kError), 418, "forbidden", "Нет доступа"},
        MappingCase{"UnavailableBody", Answer::json(503, kError), 503, "forbidden", "Нет доступа"},
        MappingCase{"HtmlPage", Answer::text(502, "<html>Bad gateway</html>", "text/html"), 502, "http_502",
                    "Ошибка 502"},
        MappingCase{"EmptyErrorBody", Answer(502), 502, "http_502", "Ошибка 502"},
        MappingCase{"ErrorBodyOfAnotherShape", Answer::json(404, R"({"error":1})"), 404, "http_404", "Ошибка 404"},
        MappingCase{"RedirectNotFollowed", Answer(302).header("Location", "/api/elsewhere"), 302, "http_302",
                    "Ошибка 302"},
        MappingCase{"EmptySuccess", Answer::json(200, ""), 0},
        MappingCase{"WrongContentType", Answer::text(200, kVersion), 0},
        MappingCase{"MissingRequiredKey", Answer::json(200, R"({"version":"1"})"), 0},
        MappingCase{"NotJson", Answer::json(200, "{not json"), 0},
        MappingCase{"CutMidBody", Answer::json(200, kVersion.left(10)).cut(), 0},
        MappingCase{"HungUp", Answer::hangUp(), 0}),
    [](const auto& info) { return std::string(info.param.name); });

class Answers : public test::ApiFixture {};

TEST_F(Answers, NoConnectionIsTheNetworkFailure) {
    api::VelmoraApi nowhere(QStringLiteral("http://127.0.0.1:%1").arg(test::FakeService::closedPort()), tokens(),
                            network);
    test::expectNetworkFailure(failureOf(nowhere.version()));
}

// Runs 207 statuses, seven from the 3xx range and 400 to 599, twice each: with a body the
// service's own code comes through, and without one the code and message are made from the number,
// as http_418 and "Ошибка 418".
TEST_F(Answers, EveryStatusOutside2xxReachesTheCallerWhateverClassQtFilesItUnder) {
    QList<int> statuses{300, 301, 302, 303, 305, 307, 308};
    for (int status = 400; status <= 599; ++status)
        statuses << status;
    for (const int status : statuses) {
        const QString code = QString::number(status);
        service.setFallback(Answer::json(status, kError));
        const api::ApiException withBody = failureOf(api.version());
        EXPECT_EQ(withBody.status(), status);
        EXPECT_EQ(withBody.payload().error, "forbidden") << status;

        service.setFallback(Answer(status));
        const api::ApiException bare = failureOf(api.version());
        EXPECT_EQ(bare.status(), status);
        EXPECT_EQ(bare.payload().error, "http_" + code);
        EXPECT_EQ(bare.payload().message, "Ошибка " + code);
    }
    // No body may follow a 304, so it is only ever bare.
    service.setFallback(Answer(304));
    EXPECT_EQ(failureOf(api.version()).status(), 304);
}

// The body of an error answer far past what Qt reads ahead, and still well under the cap.
QByteArray largeError() {
    // The message stands before the padding, but the JSON is whole only at its last brace, so a
    // body of about a million bytes must arrive to its end before it parses.
    return R"({"error":"large","message":"Большой ответ","details":{"pad":")" + QByteArray(1000000, 'x') + R"("}})";
}

// A status outside 2xx reaches the caller however its body fares; the service's message only with a
// body that came whole. Qt hands over a 401's or 407's status only once their body has come, as far as
// its read-ahead: such an answer cut short loses it with its connection, and is asked again; a large
// one may keep its status but lose its message.
TEST_F(Answers, AnErrorAnswerKeepsItsStatusWhateverBecameOfItsBody) {
    // A well-formed JSON string whose two quotes take it two bytes past the cap.
    const QByteArray overTheCap = '"' + QByteArray(api::CallLimits{}.answerBytes, 'x') + '"';
    for (const int status : {400, 401, 407, 418, 500}) {
        const bool withheldByQt = status == 401 || status == 407;
        const QString code = QString::number(status);
        const QString bare = "Ошибка " + code;
        // For 400, 418 and 500 the service's own message is demanded; 401 and 407 may end with
        // either one.
        const QStringList large = withheldByQt ? QStringList{bare, "Большой ответ"} : QStringList{"Большой ответ"};
        const struct {
            const char* name;
            Answer answer;
            QStringList messages;  // any of these
        } bodies[] = {
            {"cut short", Answer::json(status, kError.left(10)).cut(), {bare}},
            {"reset", Answer::json(status, kError.left(10)).reset(), {bare}},
            {"large", Answer::json(status, largeError()), large},
            {"large, chunked", Answer(status).header("Content-Type", "application/json").chunk(largeError()), large},
            {"over the cap", Answer::json(status, overTheCap), {bare}},
        };
        for (const auto& [name, answer, messages] : bodies) {
            SCOPED_TRACE((code + ", " + name).toStdString());
            service.setFallback(answer);
            const api::ApiException e = failureOf(api.version());
            EXPECT_EQ(e.status(), status);
            EXPECT_TRUE(messages.contains(e.payload().message)) << e.payload().message.toStdString();
        }
    }
}

TEST_F(Answers, WholeRequestLimitCoversATrickleOfBytes) {
    auto hasty = apiWith({.wholeRequestMs = 150, .connectMs = 10000});
    Answer trickle(200);
    trickle.header("Content-Type", "application/json");
    // At 40 ms a byte the 150 ms are used up after about four bytes, so a limit on idle time alone
    // would not end this answer.
    for (const char c : kVersion)
        trickle.chunk(QByteArray(1, c), 40);  // never idle for long, yet far past the whole limit
    const std::pair<const char*, Answer> slow[] = {{"late", Answer::json(200, kVersion).delayed(3000)},
                                                   {"trickle", trickle}};
    for (const auto& [name, answer] : slow) {
        service.setFallback(answer);
        test::expectNetworkFailure(failureOf(hasty.version()));
    }
}

// An empty 200 body is a network failure for version() but means none here, alongside 204 and a
// JSON null.
TEST_F(Answers, ActiveRequestReadsNoneOnlyFromEmptyAnswers) {
    const QByteArray request = model::encode(samples::request(41));
    const struct {
        const char* name;
        Answer answer;
        std::optional<qint64> id;
    } absentOrPresent[] = {{"204", Answer(204), std::nullopt},
                           {"null", Answer::json(200, "null"), std::nullopt},
                           {"empty json", Answer::json(200, ""), std::nullopt},
                           {"record", Answer::json(200, request), 41},
                           {"created record", Answer::json(201, request), 41}};
    for (const auto& c : absentOrPresent) {
        service.setFallback(c.answer);
        const auto active = test::runTask(api.myActiveRequest());
        EXPECT_EQ(active.has_value(), c.id.has_value()) << c.name;
        // EXPECT_EQ doesn't stop the test, so this guard keeps a failed presence check from
        // dereferencing an empty optional.
        if (active && c.id) {
            EXPECT_EQ(active->id, *c.id) << c.name;
        }
    }

    // None must not hide trouble: a 404 stays an error with its status, and a null sent as text
    // instead of JSON is a network failure.
    service.setFallback(Answer::json(404, kError));
    EXPECT_EQ(failureOf(api.myActiveRequest()).status(), 404);
    service.setFallback(Answer::text(200, "null"));
    test::expectNetworkFailure(failureOf(api.myActiveRequest()));
}

// logout() and postTrack() drop an error status, so the caller sees success even for 401 or 500;
// with no answer at all the call still fails.
TEST_F(Answers, FireAndForgetCallsIgnoreTheStatusButNotAMissingAnswer) {
    for (const int status : {401, 403, 500}) {
        service.setFallback(Answer::json(status, kError));
        EXPECT_NO_THROW(test::runTask(api.logout())) << status;
        EXPECT_NO_THROW(test::runTask(api.postTrack(7, 55.75, 37.61))) << status;
    }
    service.setFallback(Answer::hangUp());
    test::expectNetworkFailure(failureOf(api.logout()));
    test::expectNetworkFailure(failureOf(api.postTrack(7, 55.75, 37.61)));
}

// deleteMe() checks the body even though its content is of no use to the caller: an empty object
// or one with a text status passes, while a boolean value or an array is a network failure.
TEST_F(Answers, DiscardedBodiesMustStillHaveTheirShape) {
    for (const QByteArray& body : {QByteArray("{}"), QByteArray(R"({"status":"deleted"})")}) {
        service.setFallback(Answer::json(200, body));
        EXPECT_NO_THROW(test::runTask(api.deleteMe())) << body.constData();
    }
    for (const QByteArray& body : {QByteArray(R"({"deleted":true})"), QByteArray("[]")}) {
        service.setFallback(Answer::json(200, body));
        test::expectNetworkFailure(failureOf(api.deleteMe()));
    }

    // deviceToken() is stricter: it expects a whole Me, so the {} that deleteMe() accepts fails
    // here.
    service.setFallback(Answer::json(200, model::encode(samples::me())));
    EXPECT_NO_THROW(test::runTask(api.deviceToken("android_rustore", "t")));
    service.setFallback(Answer::json(200, "{}"));
    test::expectNetworkFailure(failureOf(api.deviceToken("android_rustore", "t")));
}

TEST_F(Answers, ListsKeepTheAnswersOrder) {
    service.setFallback(Answer::json(200, "[]"));
    EXPECT_TRUE(test::runTask(api.track(7)).isEmpty());

    // Item 2 stands before item 1, so a client that sorted them would return another list and
    // fail.
    const QList<model::InboxItem> items{samples::inboxItem(2), samples::inboxItem(1)};
    service.setFallback(Answer::json(200, model::encode(items)));
    EXPECT_EQ(test::runTask(api.inbox()), items);
}

// In a URL path, "." and ".." are steps that get resolved away, and an empty token leaves no
// segment, so the request would go to another path. The call fails beforehand with status 0, as a
// network failure has, and its own error code tells the two apart.
TEST_F(Answers, ShareTokensThatArePathStepsAreRefusedUnsent) {
    for (const QString& token : {QString(), QStringLiteral("."), QStringLiteral("..")}) {
        const api::ApiException e = failureOf(api.byShareToken(token));
        EXPECT_EQ(e.status(), 0);
        EXPECT_EQ(e.payload().error, "bad_share_token");
        EXPECT_EQ(e.payload().message, "Ссылка на заявку недействительна");
    }
    EXPECT_TRUE(service.requests().isEmpty());
}

}  // namespace
