// The helper's view of a request under every fault of its first load: it says what failed (the status
// where the body could not be read), and a 401, whatever became of its body, ends the session, which
// the sign-in screen then gives as the reason.
#include "faults/ServiceFaults.h"

#include "data/RepoFixture.h"
#include "strings/Strings.h"
#include "support/EventLoop.h"
#include "support/ScreenHarness.h"
#include "ui/screens/account/LoginScreenModel.h"
#include "ui/screens/helper/HelperRequestScreenModel.h"

namespace velmora::test {
namespace {

using ui::screens::HelperRequestScreenModel;
using ui::screens::LoginScreenModel;

class HelperViewFaults : public testing::TestWithParam<Fault>, protected ScreenHarness {
protected:
    HelperViewFaults()
        : ScreenHarness(api::CallLimits{.wholeRequestMs = wholeRequestMs(GetParam()), .connectMs = 2000}) {
        platform.token = QStringLiteral("t1");
        repo.setMe(model::decode<model::Me>(data::meJson(1)));
    }
};

TEST_P(HelperViewFaults, TheFirstLoadSaysWhatFailedAndA401EndsTheSession) {
    const Fault& fault = GetParam();
    service.route("GET", "/api/requests/42/card", *fault.answer);
    HelperRequestScreenModel screen;
    screen.setRequestId(42);
    screen.setRepo(&repo);
    ASSERT_TRUE(runUntil([&] { return screen.loadFailed(); }));
    EXPECT_EQ(screen.error(), fault.message);

    if (fault.status == 401) {
        ASSERT_TRUE(runUntil([&] { return !repo.me(); }));
        EXPECT_EQ(platform.token, std::nullopt);
        LoginScreenModel login;
        login.setRepo(&repo);
        EXPECT_EQ(login.sessionNotice(), Strings::get(QStringLiteral("login.sessionEnded")));
    } else {
        runQueued();
        EXPECT_TRUE(repo.me());
        EXPECT_EQ(platform.token, QStringLiteral("t1"));
    }
}

INSTANTIATE_TEST_SUITE_P(Matrix, HelperViewFaults, testing::ValuesIn(answeredFaults()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmora::test
