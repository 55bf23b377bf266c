/*
 * Checks in what order AppDependencies can be set up and what it then hands out. The API client is
 * available before any platform is set, the repository is not, and once built both stay the same
 * objects. A FakeService answers and records the requests, while a FakePlatform holds the token
 * they are expected to carry.
 */
#include "di/AppDependencies.h"

#include "api/VelmoraApi.h"
#include "data/Repo.h"
#include "support/EventLoop.h"
#include "support/FakePlatform.h"
#include "support/FakeService.h"

#include <QCoro/QCoroTask>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace velmora::di {
namespace {

using test::Answer;

class AppDependenciesTest : public ::testing::Test {
protected:
    AppDependenciesTest() {
        service.route("GET", "/api/version", Answer::json(200, R"({"version":"1","knowledgeHash":"k","env":"test"})"));
    }

    // Installs scripted device services and keeps a handle on them.
    test::FakePlatform& install() {
        auto fake = std::make_unique<test::FakePlatform>();
        // Taken before the move, which leaves fake null; the object itself stays put, so the
        // reference lasts as long as dependencies keeps that platform.
        test::FakePlatform& handle = *fake;
        dependencies.setPlatform(std::move(fake));
        return handle;
    }

    // Must stay above dependencies, whose initializer reads baseUrl(); destruction runs in
    // reverse, so the service also outlives the client.
    test::FakeService service;
    AppDependencies dependencies{service.baseUrl()};
};

TEST_F(AppDependenciesTest, RepoWaitsForThePlatformAndIsThenBuiltAroundTheSameClient) {
    try {
        dependencies.repo();
        ADD_FAILURE() << "a repository without device services";
    } catch (const std::logic_error& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("platform"));
    }
    api::VelmoraApi* const client = &dependencies.api();

    test::FakePlatform& platform = install();
    data::Repo& repo = dependencies.repo();
    EXPECT_EQ(&repo.api(), client);
    EXPECT_EQ(&repo.platform(), &platform);
    EXPECT_EQ(&dependencies.repo(), &repo);
    EXPECT_EQ(&dependencies.api(), client);
    EXPECT_THROW(dependencies.setPlatform(std::make_unique<test::FakePlatform>()), std::logic_error);
}

TEST_F(AppDependenciesTest, EveryRequestCarriesTheTokenStoredAtThatMoment) {
    test::FakePlatform& platform = install();
    api::VelmoraApi& client = dependencies.api();
    QCoro::waitFor(client.version());
    platform.token = QStringLiteral("t1");
    QCoro::waitFor(client.version());
    // The client is the same throughout, so a token cached on first use would fail here: the three
    // requests expect none, "Bearer t1" and none.
    platform.token.reset();
    QCoro::waitFor(client.version());

    ASSERT_EQ(service.requests().size(), 3);
    EXPECT_FALSE(service.requests()[0].hasHeader("Authorization"));
    EXPECT_EQ(service.requests()[1].header("Authorization"), "Bearer t1");
    EXPECT_FALSE(service.requests()[2].hasHeader("Authorization"));
}

}  // namespace
}  // namespace velmora::di
