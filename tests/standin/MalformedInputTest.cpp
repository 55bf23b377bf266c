/*
 * Sends a fixed set of broken texts and ill-typed objects to a table of write paths and judges
 * every answer by the same rules. SetUp signs in and creates a draft, because many of the paths
 * need a real vehicle or request id. After each path a plain version request shows that the
 * process still answers, and at the end the draft and the profile are read back. The other tests
 * cover file uploads and bad query strings.
 */
#include <gtest/gtest.h>

#include "standin/ServiceClient.h"
#include "standin/StandinProcess.h"

// Bad input on every path: malformed JSON, wrong types, numbers out of range, empty and huge bodies.
// Each gets a clear error body (never a crash or a server error), and the stand-in keeps answering.
namespace velmora::standin::testing {
namespace {

// With readsBody false a path is held only to the general rules, so a success is acceptable there.
struct Target {
    const char* method;
    std::string path;
    bool readsBody;       // every malformed JSON text must then be a 400
    bool objects = true;  // also send the objects of wrong types
};

const std::vector<std::string>& malformedTexts() {
    // 1e400 is too large for a double, the bytes ff and fe never occur in UTF-8, and 100000 open
    // brackets test how the parser copes with deep nesting. The last text starts with a zero byte,
    // so its length of 10 (3 control bytes and 7 letters) must be given or the string would be
    // empty.
    static const std::vector<std::string> texts = {
        "",
        "{",
        "[]",
        "null",
        "42",
        "\"text\"",
        "{\"a\":}",
        "{\"lat\":1e400,\"lon\":1}",
        "{\"text\":\"\xff\xfe\"}",
        std::string(100000, '['),
        std::string("\x00\x01\x02garbage", 10),
    };
    return texts;
}

// These parse as JSON but hold wrong types or values. 2147483648 is one more than a signed 32-bit
// integer holds, 18446744073709551615 is the largest unsigned 64-bit value, and the 30-digit
// responseId fits no 64-bit integer. Latitude 91 and longitude 181 are each one degree too far,
// and the long strings are 1 MiB each.
const std::vector<Json>& wrongObjects() {
    static const std::vector<Json> objects = {
        Json{{"unrelated", true}},
        Json::parse(R"({"lat":"55.7","lon":"37.6","text":5,"code":1234,"score":"5","codes":[1,2],"mode":"STREAM",
                      "reason":null,"description":[],"login":{},"secret":false,"result":7,"action":"x",
                      "failureCode":null,"responseId":"1","rewardRub":1.5,"comment":3,"make":1,"kind":[],
                      "displayName":"","platform":null,"name":1,"accessToken":5})"),
        Json::parse(R"({"responseId":123456789012345678901234567890,"rewardRub":2147483648,"score":2147483648,
                      "lat":91,"lon":181,"ttlSec":-5,"intervalSec":0,"vehicleId":18446744073709551615})"),
        Json{{"text", std::string(1 << 20, 'a')}, {"description", std::string(1 << 20, 'b')}},
        Json{{"action", Json{{"kind", 5}}}, {"codes", "tow"}, {"mode", nullptr}, {"homeLat", 55.0}},
    };
    return objects;
}

class MalformedInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Json me = driver.signIn("driver", standin.secret());
        // Signing in returns the profile, which must already contain a current vehicle; its id
        // goes into the vehicle paths.
        vehicle = std::to_string(me.at("vehicle").at("id").get<std::int64_t>());
        Json draft =
            driver.expect(200, driver.send("POST", "/api/requests/draft",
                                           Json{{"description", "Сел аккумулятор"}, {"lat", 55.75}, {"lon", 37.61}}));
        request = "/api/requests/" + std::to_string(draft.at("id").get<std::int64_t>());
    }

    // Call it only after SetUp, since the paths are built from `vehicle` and `request`. Publish is
    // sent no objects: a well-formed one might publish the draft, and the test ends by expecting
    // it still to be a draft.
    std::vector<Target> targets() const {
        return {
            {"POST", "/api/auth/test", true},
            {"POST", "/api/auth/exchange", true},
            {"POST", "/api/auth/vk/id", true},
            {"PATCH", "/api/me", true},
            {"POST", "/api/me/vehicles", true},
            {"PUT", "/api/me/vehicles/" + vehicle, true},
            {"POST", "/api/me/vehicles/" + vehicle + "/current", false},
            {"PUT", "/api/me/vehicles/" + vehicle + "/equipment", true},
            {"PUT", "/api/me/readiness", true},
            {"PUT", "/api/me/presence", true},
            {"PUT", "/api/me/home", true},
            {"PUT", "/api/me/avatar", false},
            {"POST", "/api/me/device-token", true},
            {"POST", "/api/me/pro", true},
            {"POST", "/api/me/telegram-link", false},
            {"POST", "/api/chat", true},
            {"POST", "/api/requests/draft", true},
            {"POST", request + "/answer", true},
            {"PUT", request + "/manual", true},
            {"PUT", request + "/point", true},
            {"POST", request + "/photos?kind=request", false},
            {"POST", request + "/photos?kind=REQUEST", false},
            {"POST", request + "/choose", false},
            {"POST", request + "/unchoose", false},
            {"POST", request + "/solved-remotely", false},
            {"POST", request + "/extend", false},
            {"POST", request + "/pros", false},
            {"POST", request + "/cancel", false},
            {"POST", request + "/complete", false},
            {"POST", request + "/reviews", false},
            {"POST", request + "/responses", false},
            {"POST", request + "/track", false},
            {"POST", request + "/confirm-code", false},
            {"POST", request + "/messages", false},
            {"POST", request + "/report", false},
            {"POST", request + "/publish", true, false},
            {"POST", "/auth/telegram/widget", false},
        };
    }

    // A failed ASSERT here leaves only this helper, not the calling test, so the loop goes on to
    // the next body. The trace shows just the first 60 characters because some bodies are huge.
    void expectRefusedCleanly(const Target& target, const std::string& body, const Answer& answer) {
        SCOPED_TRACE(std::string(target.method) + " " + target.path + " with " + body.substr(0, 60));
        ASSERT_NE(answer.status, 0) << "no answer";
        EXPECT_LT(answer.status, 500) << answer.body;
        // A body that starts with a brace may be an object some path accepts, so 400 is demanded
        // only of the others. front() needs a body that is not empty.
        if (target.readsBody && body.front() != '{') {
            EXPECT_EQ(answer.status, 400) << answer.body;
        }
        // Only errors sent as JSON are checked for their shape. The comparison is by prefix, so a
        // charset after the type does no harm.
        if (answer.status >= 400 && answer.contentType.rfind("application/json", 0) == 0) {
            Json error = answer.json();
            ASSERT_TRUE(error.is_object()) << answer.body;
            EXPECT_TRUE(error.at("error").is_string());
            EXPECT_TRUE(error.at("message").is_string());
        }
    }

    StandinProcess standin;
    ServiceClient driver{standin.baseUrl()};
    std::string vehicle;
    std::string request;
};

TEST_F(MalformedInputTest, EveryBodyPathRefusesBadInputAndKeepsAnswering) {
    for (const Target& target : targets()) {
        for (const std::string& text : malformedTexts()) {
            // The empty text is sent empty; only the copy used for checking becomes a blank,
            // because front() on an empty string is undefined.
            expectRefusedCleanly(target, text.empty() ? " " : text, driver.send(target.method, target.path, text));
        }
        // For a target without objects the list is empty and the loop does nothing. The
        // conditional yields a temporary vector, which the range-based for keeps alive.
        for (const Json& object : target.objects ? wrongObjects() : std::vector<Json>{}) {
            expectRefusedCleanly(target, object.dump(), driver.send(target.method, target.path, object));
        }
        ASSERT_EQ(driver.get("/api/version").status, 200) << "after " << target.path;
    }
    // Nothing of it changed the draft or the user.
    Json draft = driver.expect(200, driver.get(request));
    EXPECT_EQ(draft.at("state"), "draft");
    EXPECT_EQ(draft.at("point").at("lat"), 55.75);
    Json me = driver.expect(200, driver.get("/api/me"));
    EXPECT_EQ(me.at("displayName"), "Алексей");
    // Still one vehicle: none of the bodies posted to the vehicles path may have added another.
    EXPECT_EQ(me.at("vehicles").size(), 1U);
}

TEST_F(MalformedInputTest, UploadsWithoutAFilePartAreRefused) {
    for (const std::string& path : {std::string("/api/me/avatar"), request + "/photos?kind=request"}) {
        const char* method = path == "/api/me/avatar" ? "PUT" : "POST";
        // The body opens with the right boundary but has neither part headers nor a closing
        // boundary, so it holds no file.
        Answer garbage = driver.send(method, path, "--x\r\nnot a part", "multipart/form-data; boundary=x");
        EXPECT_GE(garbage.status, 400) << path;
        EXPECT_LT(garbage.status, 500) << path;
    }
}

TEST_F(MalformedInputTest, UploadsAcceptThePartNamedWithOrWithoutQuotes) {
    // The explicit length, 2 marker bytes, 4 letters and a zero byte, keeps the final zero, which
    // a plain literal would lose. An upload cut at a zero byte would fail the comparison below.
    const std::string bytes("\xff\xd8jpeg\0", 7);
    for (const char* disposition :
         {"form-data; name=file; filename=\"photo.jpg\"", "form-data; name=\"file\"; filename=\"photo.jpg\""}) {
        Json stored = driver.expect(200, driver.upload("POST", request + "/photos?kind=request", bytes, disposition));
        EXPECT_EQ(stored.at("kind"), "request");
        // The stored URL is absolute while the client takes paths, so the base URL is cut off the
        // front.
        Answer image = driver.get(stored.at("url").get<std::string>().substr(standin.baseUrl().size()));
        EXPECT_EQ(image.status, 200);
        EXPECT_EQ(image.body, bytes) << disposition;
    }
    Json me = driver.expect(200, driver.upload("PUT", "/api/me/avatar", bytes));
    ASSERT_TRUE(me.contains("avatarUrl"));
    EXPECT_EQ(driver.get(me.at("avatarUrl").get<std::string>().substr(standin.baseUrl().size())).body, bytes);
    EXPECT_FALSE(driver.expect(200, driver.send("DELETE", "/api/me/avatar", std::string(), std::string()))
                     .contains("avatarUrl"));
}

TEST_F(MalformedInputTest, LookupsRefuseBadQueries) {
    // Each query has one fault: text for a number, a missing lon, an overflowing, negative or
    // excessive value, or a latitude beyond 90. "nan" needs its own case because common number
    // parsers accept it, and range checks written as "less than" or "greater than" are both false
    // for it.
    for (const char* query :
         {"/api/map/nearby?lat=abc&lon=37.6&radiusM=100", "/api/map/nearby?lat=55.7&radiusM=100",
          "/api/map/pois?lat=1e999&lon=37.6&radiusM=100&kinds=fuel",
          "/api/map/pois?lat=55.7&lon=37.6&radiusM=-1&kinds=fuel", "/api/pros?lat=nan&lon=37.6",
          "/api/rewards/suggest?lat=95&lon=37.6", "/api/map/nearby?lat=55.7&lon=37.6&radiusM=1e12"}) {
        Answer answer = driver.get(query);
        EXPECT_EQ(answer.status, 400) << query << " " << answer.body;
    }
    EXPECT_EQ(driver.get("/api/version").status, 200);
}

}  // namespace
}  // namespace velmora::standin::testing
