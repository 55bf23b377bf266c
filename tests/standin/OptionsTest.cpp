/*
 * Checks how command line arguments become options, what holds when an option is left out, and
 * which values are refused. Timings are read through resolve, which combines those given with the
 * service's wave parameters.
 */
#include <gtest/gtest.h>

#include "standin/Options.h"

namespace velmora::standin {
namespace {

TEST(OptionsTest, ReadsEveryOption) {
    Options options =
        parseOptions({"--port", "0", "--test-secret", "s", "--seed", "42", "--keepalive-ms", "50", "--lifetime-s", "20",
                      "--extend-before-s", "5", "--pros-after-s", "0", "--load-users", "50", "--test-controls", "on"});
    EXPECT_EQ(options.port, 0);
    EXPECT_EQ(options.testSecret, "s");
    EXPECT_EQ(options.seed, 42U);
    EXPECT_EQ(options.keepAlive.count(), 50);
    // All three timings were given, so the default parameters passed here must not show through.
    const RequestTiming timing = options.timing.resolve({});
    EXPECT_EQ(timing.lifetime.count(), 20);
    EXPECT_EQ(timing.extendBefore.count(), 5);
    EXPECT_EQ(timing.prosAfter.count(), 0);
    EXPECT_EQ(options.loadUsers, 50U);
    EXPECT_TRUE(options.testControls);
    EXPECT_FALSE(parseOptions({}).testControls) << "a plain run has no way to cut its streams";
    EXPECT_FALSE(parseOptions({}).testSecret.has_value()) << "no built-in secret";
}

TEST(OptionsTest, TimingsNotGivenAreTheServicesOwn) {
    geo::WaveParams params;
    params.remindBeforeMin = 10;
    params.prosManualMin = 5;
    // The given 3 seconds must win over the 5 minutes in the parameters, while extendBefore falls
    // back to their 10 minutes.
    const RequestTiming timing = parseOptions({"--pros-after-s", "3"}).timing.resolve(params);
    EXPECT_EQ(timing.lifetime, std::chrono::hours(1));
    EXPECT_EQ(timing.extendBefore, std::chrono::minutes(10));
    EXPECT_EQ(timing.prosAfter, std::chrono::seconds(3));
}

TEST(OptionsTest, RefusesBadOptions) {
    // Several cases sit just past a limit: 65535 is the highest port, so 65536 is refused. "80x"
    // starts with a valid number, so the whole text has to be checked, and a lone "--port" has no
    // value.
    const std::vector<std::vector<std::string>> bad = {
        {"--port", "65536"},
        {"--port", "-1"},
        {"--port", "80x"},
        {"--port"},
        {"--test-secret", ""},
        {"--seed", "abc"},
        {"--keepalive-ms", "0"},
        {"--verbose", "1"},
        {"--lifetime-s", "-5"},
        {"--extend-before-s", "1.5"},
        {"--pros-after-s", "604801"},
        {"--load-users", "501"},
        {"--test-controls", "yes"},
    };
    for (const auto& args : bad)
        EXPECT_THROW(parseOptions(args), std::invalid_argument) << args.front();
}

}  // namespace
}  // namespace velmora::standin
