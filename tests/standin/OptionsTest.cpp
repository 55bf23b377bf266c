#include <gtest/gtest.h>

#include "standin/Options.h"

namespace velmora::standin {
namespace {

TEST(OptionsTest, ReadsEveryOption) {
    Options options = parseOptions({"--port", "0", "--test-secret", "s", "--seed", "42", "--keepalive-ms", "50"});
    EXPECT_EQ(options.port, 0);
    EXPECT_EQ(options.testSecret, "s");
    EXPECT_EQ(options.seed, 42U);
    EXPECT_EQ(options.keepAlive.count(), 50);
    EXPECT_FALSE(parseOptions({}).testSecret.has_value()) << "no built-in secret";
}

TEST(OptionsTest, RefusesBadOptions) {
    const std::vector<std::vector<std::string>> bad = {
        {"--port", "65536"},   {"--port", "-1"},  {"--port", "80x"},       {"--port"},
        {"--test-secret", ""}, {"--seed", "abc"}, {"--keepalive-ms", "0"}, {"--verbose", "1"},
    };
    for (const auto& args : bad)
        EXPECT_THROW(parseOptions(args), std::invalid_argument) << args.front();
}

}  // namespace
}  // namespace velmora::standin
