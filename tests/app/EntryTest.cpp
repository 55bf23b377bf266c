/*
 * Drives app::Entry against a fake HTTP service to pin down when the device services are
 * installed, how long incoming links are held, and where sign-in returns and notification taps end
 * up. EntryTest installs a fake platform and counts the installs, while LaunchTest installs the
 * desktop platform over a keyring that the test unlocks by hand. The work is asynchronous, so the
 * tests pump the Qt event loop and then judge by the repository's pending request or by what the
 * fakes recorded.
 */
#include <gtest/gtest.h>

#include "app/Entry.h"
#include "async/TaskScope.h"
#include "data/Repo.h"
#include "di/AppDependencies.h"
#include "model/Codec.h"
#include "platform/DesktopPlatform.h"
#include "support/EventLoop.h"
#include "support/FakePlatform.h"
#include "support/FakeService.h"

#include <QCoro/QCoroTimer>
#include <QTemporaryDir>

#include <chrono>

using namespace velmora;
using namespace std::chrono_literals;

namespace {

using test::Answer;

class EntryTest : public ::testing::Test {
protected:
    // The installer lambda writes to installs and installed, so both are declared before entry;
    // declared after it, their initialisers would run later and wipe anything written during its
    // construction.
    EntryTest()
        : deps(service.baseUrl()), entry(deps, [this] {
              ++installs;
              auto platform = std::make_unique<test::FakePlatform>();
              // The raw pointer is taken before ownership leaves with the return, so it is valid
              // only as long as the new owner keeps the platform.
              installed = platform.get();
              return platform;
          }) {}

    // Records every request the repository is asked to open; the device services must be in.
    void followRoutes() {
        // The handler reads the request back from the repository, and skips a change that leaves
        // none pending, since an empty optional must not be dereferenced.
        QObject::connect(&deps.repo(), &data::Repo::pendingRequestChanged, [this] {
            if (deps.repo().pendingRequest())
                routes << *deps.repo().pendingRequest();
        });
    }

    test::FakeService service;
    di::AppDependencies deps;
    int installs = 0;
    test::FakePlatform* installed = nullptr;
    app::Entry entry;
    QList<data::LinkedRequest> routes;
};

TEST_F(EntryTest, DeviceServicesAreInstalledOnceWhicheverDoorComesFirst) {
    entry.handleOpenUrl(QStringLiteral("velmora://request/5"));
    entry.ensurePlatform();
    entry.handleOpenUrl(QStringLiteral("velmora://request/6"));
    EXPECT_EQ(installs, 1);
    // Comparing addresses shows that the dependencies hold the very platform the installer built,
    // which the count alone would not.
    EXPECT_EQ(&deps.platform(), installed);
}

TEST_F(EntryTest, LinksWaitForBootAndKeepTheOrderTheyCameIn) {
    // This link has to come before followRoutes, because handling it is what installs the device
    // services the repository needs.
    entry.handleOpenUrl(QStringLiteral("velmora://request/5"));
    followRoutes();
    test::runPastTimers(0);  // the link's turn behind the work in progress has come
    EXPECT_TRUE(routes.isEmpty());
    entry.handleOpenUrl(QStringLiteral("velmora://request/6"));
    // Links 5 and 6 arrive before boot and 7 after it, so the expected 5, 6, 7 also shows that a
    // late link does not overtake the held ones.
    QCoro::waitFor(deps.repo().boot());
    entry.handleOpenUrl(QStringLiteral("velmora://request/7"));
    ASSERT_TRUE(test::runUntil([&] { return routes.size() == 3; }));
    EXPECT_EQ(routes, (QList<data::LinkedRequest>{{.id = 5}, {.id = 6}, {.id = 7}}));
}

// A keyring that answers only once the test unlocks it, as a locked one does after its prompt.
struct Keyring {
    bool unlocked = false;
    int reads = 0;
    std::optional<QString> stored;
};

class LockedKeyring final : public platform::SecretStore {
public:
    explicit LockedKeyring(std::shared_ptr<Keyring> ring) : ring_(std::move(ring)) {}

    QCoro::Task<Read> read() override {
        // The copy lives in the coroutine's frame, so the shared state survives even if the store
        // is destroyed while the read is suspended.
        const auto ring = ring_;
        ++ring->reads;
        // Each sleep returns control to the event loop, which lets the test run on and set the
        // flag; a ring that is never unlocked keeps the read pending for good.
        while (!ring->unlocked)
            co_await QCoro::sleepFor(1ms);
        co_return Read{true, ring->stored};
    }
    QCoro::Task<bool> write(QString) override { co_return true; }
    QCoro::Task<bool> remove() override { co_return true; }

private:
    std::shared_ptr<Keyring> ring_;
};

class LaunchTest : public ::testing::Test {
protected:
    LaunchTest()
        : deps(service.baseUrl()), entry(deps, [this] {
              platform::DesktopPlatform::Options options;
              options.service = QUrl(service.baseUrl());
              options.secrets = std::make_unique<LockedKeyring>(ring);
              options.settingsFile = dir.filePath(QStringLiteral("velmora.ini"));
              // Reports success without starting a browser on the machine that runs the tests.
              options.openExternally = [](const QUrl&) { return true; };
              auto platform = std::make_unique<platform::DesktopPlatform>(std::move(options));
              desktop = platform.get();
              return platform;
          }) {
        ring->stored = QStringLiteral("stored");
        model::RequestDto own;
        own.id = 5;
        own.state = model::RequestState::OPEN;
        own.isMine = true;
        // The copy differs only in id and ownership, so the share link "tok" leads to request 9
        // while the user's own active request is 5.
        model::RequestDto shared = own;
        shared.id = 9;
        shared.isMine = false;
        service.route("GET", "/api/version", Answer::json(200, R"({"version":"1","knowledgeHash":"h","env":"test"})"));
        service.route("GET", "/api/me", Answer::json(200, R"({"id":1,"displayName":"Анна"})"));
        service.route("GET", "/api/requests/active", Answer::json(200, model::encode(own)));
        service.route("GET", "/api/r/tok", Answer::json(200, model::encode(shared)));
    }

    // What the shell does when first shown: the token first, then boot.
    void launch() {
        // Some link must have been handled first, as desktop is null until the installer has run.
        // The scope is declared last and so is destroyed first, while the members its task uses
        // still exist.
        scope.launch([this]() -> QCoro::Task<> {
            co_await desktop->loadToken();
            co_await deps.repo().boot();
        });
    }

    QTemporaryDir dir;
    std::shared_ptr<Keyring> ring = std::make_shared<Keyring>();
    test::FakeService service;
    di::AppDependencies deps;
    platform::DesktopPlatform* desktop = nullptr;
    app::Entry entry;
    async::TaskScope scope;
};

TEST_F(LaunchTest, LinksGivenAtLaunchWaitForTheStoredTokenAndForBoot) {
    entry.handleOpenUrl(QStringLiteral("https://velmora.example/r/tok"));
    entry.handleOpenUrl(QStringLiteral("velmora://request/5"));
    QList<data::LinkedRequest> routes;
    QObject::connect(&deps.repo(), &data::Repo::pendingRequestChanged, [&] {
        if (deps.repo().pendingRequest())
            routes << *deps.repo().pendingRequest();
    });
    launch();
    // Waiting for the first read proves that the launch has reached the keyring, so the empty
    // lists below mean waiting and not a launch that never began.
    ASSERT_TRUE(test::runUntil([&] { return ring->reads > 0; }));
    test::runPastTimers(0);  // the links' turn has come; the keyring still thinks
    EXPECT_FALSE(deps.repo().booted());
    EXPECT_TRUE(service.requests().isEmpty());
    EXPECT_TRUE(routes.isEmpty());

    ring->unlocked = true;
    ASSERT_TRUE(test::runUntil([&] { return routes.size() == 2; }));
    EXPECT_TRUE(deps.repo().booted());
    // Either order is accepted here, unlike in the fake platform's test above.
    EXPECT_TRUE(routes.contains(data::LinkedRequest{.id = 5}));
    EXPECT_TRUE(routes.contains(data::LinkedRequest{.id = 9, .share = QStringLiteral("tok")}));
    // The loop covers boot's own requests too: one sent before the token was loaded would lack the
    // header.
    for (const test::RecordedRequest& sent : service.requests()) {
        EXPECT_EQ(sent.header("Authorization"), "Bearer stored") << sent.target.toStdString();
    }
}

TEST_F(EntryTest, TheBrowsersReturnToASignInGoesToTheDeviceServicesNotTheRepository) {
    entry.ensurePlatform();
    QCoro::waitFor(deps.repo().boot());
    installed->signInScheme = QStringLiteral("vk51234");
    entry.handleOpenUrl(QStringLiteral("vk51234://vk.com/blank.html?code=c&state=s"));
    // The ordinary link gives the test something to wait for, and its id must be what is pending
    // in the end.
    entry.handleOpenUrl(QStringLiteral("velmora://request/7"));
    ASSERT_TRUE(test::runUntil([&] { return deps.repo().pendingRequest().has_value(); }));
    EXPECT_EQ(installed->signInCallbacks, QStringList{"vk51234://vk.com/blank.html?code=c&state=s"});
    EXPECT_EQ(deps.repo().pendingRequest(), data::LinkedRequest{.id = 7});
}

TEST_F(EntryTest, NotificationsStartOnceAndATapOpensTheRequestLikeALink) {
    // Nothing has installed the platform yet, so the single install counted below comes from this
    // call.
    entry.startNotifications();
    QCoro::waitFor(deps.repo().boot());
    entry.startNotifications();
    EXPECT_EQ(installs, 1);
    EXPECT_EQ(installed->notificationStarts, 1);
    QStringList broughtForward;
    entry.setBringForward([&](const QString& token) { broughtForward << token; });
    // By now the platform must have been given a tap handler; the test calls it with a link and a
    // token as the desktop would.
    ASSERT_TRUE(installed->notificationTap);
    installed->notificationTap(QStringLiteral("velmora://request/9"), QStringLiteral("token-9"));
    ASSERT_TRUE(test::runUntil([&] { return deps.repo().pendingRequest().has_value(); }));
    EXPECT_EQ(deps.repo().pendingRequest(), data::LinkedRequest{.id = 9});
    EXPECT_EQ(broughtForward, QStringList{"token-9"}) << "the window comes forward with the desktop's token";
}

}  // namespace
