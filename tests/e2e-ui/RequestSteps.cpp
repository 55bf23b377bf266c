/*
 * Each step calls the service's request endpoints, and one answer feeds the next call: the draft's
 * id forms the path for publishing, responding and choosing, and the answer to the choice carries
 * the meet code.
 */
#include "RequestSteps.h"

namespace velmora::test {
namespace {

using standin::testing::Json;

std::string path(std::int64_t id) { return "/api/requests/" + std::to_string(id); }

}  // namespace

std::int64_t publishRequest(standin::testing::ServiceClient& driver, double lat, double lon) {
    const Json draft =
        driver.expect(200, driver.send("POST", "/api/requests/draft",
                                       Json{{"description", "Сел аккумулятор"}, {"lat", lat}, {"lon", lon}}));
    const std::int64_t id = draft.at("id").get<std::int64_t>();
    driver.expect(200, driver.send("POST", path(id) + "/publish", Json::object()));
    return id;
}

std::string chooseTheFirstResponse(standin::testing::ServiceClient& driver, std::int64_t id) {
    const Json open = driver.expect(200, driver.get(path(id)));
    // Index 0 needs at least one response on the request already; giveToTheHelper posts the
    // helper's just before coming here.
    const Json chosen = driver.expect(
        200, driver.send("POST", path(id) + "/choose", Json{{"responseId", open.at("responses")[0].at("id")}}));
    // An answer without a meetCode key gives an empty string.
    return chosen.value("meetCode", std::string());
}

std::string giveToTheHelper(standin::testing::ServiceClient& driver, standin::testing::ServiceClient& helper,
                            std::int64_t id) {
    helper.expect(200, helper.send("POST", path(id) + "/responses", Json::object()));
    return chooseTheFirstResponse(driver, id);
}

}  // namespace velmora::test
