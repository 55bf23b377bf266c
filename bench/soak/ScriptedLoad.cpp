/*
 * Keeps a steady load on the service from several threads until told to stop. One thread posts
 * numbered track points for a single request, one moves the users' helpers in turn, and one per
 * request driver takes requests from draft to closing. Each runs its steps through the same
 * fixed-rate loop and counts its answers into shared totals. The tracked request has to be chosen
 * first, with its id placed in the plan, because the threads start in the constructor.
 */
#include "soak/ScriptedLoad.h"

#include <algorithm>
#include <cmath>

namespace velmora::bench {
namespace {

using standin::testing::Answer;
using standin::testing::ServiceClient;

constexpr double kLat = 55.7522;
constexpr double kLon = 37.6156;
constexpr double kTrackStep = 1e-6;  // degrees of longitude between numbered track points

// login("helper", 1) gives "load-helper-1", the account that answers the tracked request in
// chosenRequest and later posts its track.
std::string login(const char* role, int number) { return std::string("load-") + role + "-" + std::to_string(number); }

std::string requestPath(std::int64_t id, const std::string& suffix) {
    return "/api/requests/" + std::to_string(id) + suffix;
}

}  // namespace

// The driver must already be signed in; the helper is signed in here. The order matters: each step
// works on what the one before it left, and the choice needs the response id, so the request is
// read again after the helper responds.
std::int64_t ScriptedLoad::chosenRequest(ServiceClient& driver, const std::string& baseUrl, const std::string& secret) {
    ServiceClient helper(baseUrl);
    helper.signIn("load-helper-1", secret);
    Json draft =
        driver.expect(200, driver.send("POST", "/api/requests/draft",
                                       Json{{"description", "Пробил колесо"}, {"lat", 55.7522}, {"lon", 37.6156}}));
    const std::string path = "/api/requests/" + std::to_string(draft.at("id").get<std::int64_t>());
    driver.expect(200, driver.send("POST", path + "/publish", Json::object()));
    helper.expect(200, helper.send("POST", path + "/responses", Json::object()));
    Json open = driver.expect(200, driver.get(path));
    driver.expect(200, driver.send("POST", path + "/choose", Json{{"responseId", open.at("responses")[0].at("id")}}));
    return draft.at("id").get<std::int64_t>();
}

// A fifth of the run, held between 1 and 60 seconds: 100 s gives 20000 ms, 3 s gives 1000 and 600
// s gives 60000.
int ScriptedLoad::warmUpMs(int seconds) { return std::min(60, std::max(1, seconds / 5)) * 1000; }

double ScriptedLoad::longitudeOf(int number) { return kLon + kTrackStep * number; }

// Inverse of longitudeOf. Rounding absorbs floating-point error: point 250 lies at 37.61585, and a
// quotient just under 250 would be cut to 249.
int ScriptedLoad::numberOf(double longitude) { return int(std::lround((longitude - kLon) / kTrackStep)); }

ScriptedLoad::ScriptedLoad(Plan plan) : plan_(std::move(plan)) {
    threads_.emplace_back([this] { postTrack(); });
    threads_.emplace_back([this] { movePresence(); });
    // Numbering starts at 2, which keeps these cycles off helper 1, who posts the track. Three
    // request drivers give 2, 3 and 4, but with only three users just 2 and 3 run.
    for (int driver = 2; driver <= plan_.requestDrivers + 1 && driver <= plan_.users; ++driver)
        threads_.emplace_back([this, driver] { cycleRequests(driver); });
}

ScriptedLoad::~ScriptedLoad() { stop(); }

// The flag is read only between steps, so this waits for the current step and its sleep. A second
// call finds nothing joinable, which lets the destructor call it again.
void ScriptedLoad::stop() {
    stopping_ = true;
    for (std::thread& thread : threads_)
        if (thread.joinable())
            thread.join();
}

bool ScriptedLoad::expect(int status, const Answer& answer) {
    ++answers_;
    if (answer.status == status)
        return true;
    ++failures_;
    return false;
}

// Calls `step` `perSecond` times a second on a fixed schedule, so a slow answer is caught up on
// rather than stretching the run.
template <class Step>
void ScriptedLoad::paced(int perSecond, Step step) {
    // The rate must be at least 1, since it divides here.
    const auto period = std::chrono::microseconds(1'000'000 / perSecond);
    auto next = std::chrono::steady_clock::now();
    for (int count = 0; !stopping_; ++count) {
        step(count);
        // Counted from the planned time, not from now: after a late step the deadline has passed
        // and the sleep returns at once.
        next += period;
        std::this_thread::sleep_until(next);
    }
}

void ScriptedLoad::postTrack() {
    ServiceClient helper(plan_.baseUrl);
    helper.signIn(login("helper", 1), plan_.secret);
    const std::string path = requestPath(plan_.trackedRequest, "/track");
    // The number advances even when a post fails, so a refused point leaves a gap in the
    // longitudes and is missing from trackPosted_.
    paced(plan_.trackPointsPerSecond, [&](int number) {
        if (expect(204, helper.send("POST", path, Json{{"lat", kLat}, {"lon", longitudeOf(number)}})))
            ++trackPosted_;
    });
}

void ScriptedLoad::movePresence() {
    std::vector<std::unique_ptr<ServiceClient>> helpers;
    for (int number = 1; number <= plan_.users; ++number) {
        helpers.push_back(std::make_unique<ServiceClient>(plan_.baseUrl));
        helpers.back()->signIn(login("helper", number), plan_.secret);
    }
    paced(plan_.presencePerSecond, [&](int count) {
        // Helpers take turns, so the rate is shared among them all; there must be at least one
        // user for the remainder to be defined.
        ServiceClient& helper = *helpers[std::size_t(count) % helpers.size()];
        const double drift = 0.0001 * (count % 50);
        expect(200, helper.send("PUT", "/api/me/presence",
                                Json{{"mode", "stream"}, {"lat", kLat + drift}, {"lon", kLon}, {"intervalSec", 60}}));
    });
}

// One request at a time per driver, each step a second apart; every other request is cancelled once
// chosen, the rest met and completed by both sides.
void ScriptedLoad::cycleRequests(int number) {
    ServiceClient driver(plan_.baseUrl);
    ServiceClient helper(plan_.baseUrl);
    driver.signIn(login("driver", number), plan_.secret);
    helper.signIn(login("helper", number), plan_.secret);
    std::int64_t id = 0;
    std::string meetCode;
    paced(1, [&](int count) {
        const int step = count % 5;
        if (step == 0) {
            Answer draft = driver.send("POST", "/api/requests/draft",
                                       Json{{"description", "Сел аккумулятор"}, {"lat", kLat}, {"lon", kLon}});
            // Zero marks a failed draft: the other four steps are then skipped until the next
            // cycle drafts anew.
            id = expect(200, draft) ? draft.json().at("id").get<std::int64_t>() : 0;
        } else if (id == 0) {
            return;
        } else if (step == 1) {
            expect(200, driver.send("POST", requestPath(id, "/publish"), Json::object()));
        } else if (step == 2) {
            expect(200, helper.send("POST", requestPath(id, "/responses"), Json::object()));
        } else if (step == 3) {
            Answer open = driver.get(requestPath(id, ""));
            // No response yet means nothing to choose; the read itself has already been counted as
            // an answer.
            if (!expect(200, open) || open.json().at("responses").empty())
                return;
            Json choice{{"responseId", open.json().at("responses")[0].at("id")}};
            Answer chosen = driver.send("POST", requestPath(id, "/choose"), choice);
            meetCode = expect(200, chosen) ? chosen.json().value("meetCode", "") : "";
        } else if (count / 5 % 2 == 0) {
            // Count 4 ends cycle 0 and cancels; count 9 ends cycle 1 and completes.
            if (expect(200, driver.send("POST", requestPath(id, "/cancel"), Json{{"reason", "Уже не нужно"}})))
                ++requestsClosed_;
        } else {
            expect(200, helper.send("POST", requestPath(id, "/confirm-code"), Json{{"code", meetCode}}));
            expect(200, driver.send("POST", requestPath(id, "/complete"), Json{{"result", "helped"}}));
            // Only the second side's completion counts the request as closed, so it is counted
            // once.
            if (expect(200, helper.send("POST", requestPath(id, "/complete"), Json{{"result", "helped"}})))
                ++requestsClosed_;
        }
    });
}

}  // namespace velmora::bench
