#include "platform/LocationService.h"

#include "support/RunTask.h"

#include <gtest/gtest.h>

namespace velmora::platform {
namespace {

// A desktop with no system bus has no location service: each request answers none at once instead of
// spinning through its whole limit.
TEST(LocationWithoutSystemBus, APositionRequestAnswersNoneAtOnce) {
    LocationOptions options;
    options.fixLimitMs = 60 * 60 * 1000;  // far beyond the wait below: only "at once" passes
    LocationService location(std::move(options));
    EXPECT_FALSE(location.allowed());
    for (int request = 0; request < 2; ++request)
        EXPECT_EQ(test::runTask(location.position(), 30000), std::nullopt) << request;
}

}  // namespace
}  // namespace velmora::platform
