/*
 * Runs every kind of leftover against every way a session can end. For each pair, user 1 signs in
 * and leaves something behind, the session ends, user 2 signs in on the same shell and repo, and
 * the leftover must not be found. Before the session ends, the same check must find it for user 1,
 * which proves that the row can detect a leak at all. One fixture lives through all the rounds, so
 * each has to end signed out.
 */
#include <gtest/gtest.h>

#include "app/AppShell.h"
#include "app/EventNotifications.h"
#include "support/EventLoop.h"
#include "support/RunTask.h"
#include "support/ScreenHarness.h"
#include "ui/screens/requester/CreateScreenModel.h"

using namespace velmora;
using app::AppShell;
using test::Answer;
using test::runUntil;

namespace {

// One user's session ends, another signs in on the same client: nothing the first one left behind
// (outside what the repository itself forgets) may show for the second.
class AccountEndTest : public ::testing::Test, protected test::ScreenHarness {
protected:
    // The shell and the notifications listener are already built when this body runs. The boot is
    // waited for because signIn and the rows use the navigator.
    AccountEndTest() {
        platform.notifications = true;
        shell.start();
        EXPECT_TRUE(runUntil([this] { return shell.gate() == AppShell::Gate::Shell; }));
    }

    // The repo has to hold the user before the shell is told, since the shell is handed a copy of
    // what repo.me() returns.
    void signIn(qint64 id, const QString& token) {
        model::AuthSession session;
        session.token = token;
        session.user = user(id, true, true);
        ASSERT_TRUE(test::runTask(repo.signIn([session]() -> QCoro::Task<model::AuthSession> { co_return session; })));
        shell.signedIn(*repo.me());
    }

    // The repo comes from a base class, so it is built before these two members and outlives them.
    AppShell shell{repo};
    app::EventNotifications notifications{repo, platform, [] { return false; }};
};

struct Piece {
    const char* name;
    std::function<void(AppShell&, data::Repo&)> leave;  // what user A leaves behind
    // Answers true when the trace is visible. It may switch tabs to look, so it is not a pure
    // query.
    std::function<bool(AppShell&, data::Repo&, test::FakePlatform&)> foundByTheNext;
};

// The profile tab keeps its screen's state (the unsent pro application among it) when the user goes
// to another tab; the host hands that state to the navigator as the tab is left.
void leaveProfileWithAForm(AppShell& shell) {
    shell.nav()->navigateTab(QStringLiteral("profile"));
    // Saves into whichever entry is on top, so it must come after the switch to the profile tab
    // and before the switch away.
    shell.nav()->saveTopState({{QStringLiteral("proName"), QStringLiteral("Анна, эвакуатор")}});
    shell.nav()->navigateTab(QStringLiteral("map"));
}

TEST_F(AccountEndTest, NothingOfTheAccountThatEndedReachesTheNextUser) {
    const Piece pieces[] = {
        {"the inbox tab's saved stack",
         [](AppShell& shell, data::Repo&) {
             // Leaving for another tab stores inbox with helper/5 above it. If that stack
             // survived, returning to the inbox tab would show helper/5 instead of inbox, which is
             // what the check looks for.
             shell.nav()->navigateTab(QStringLiteral("inbox"));
             shell.nav()->navigate(QStringLiteral("helper/5"));
             shell.nav()->navigateTab(QStringLiteral("vehicles"));
         },
         [](AppShell& shell, data::Repo&, test::FakePlatform&) {
             shell.nav()->navigateTab(QStringLiteral("inbox"));
             return shell.nav()->currentRoute() != u"inbox";
         }},
        {"the unsent pro application", [](AppShell& shell, data::Repo&) { leaveProfileWithAForm(shell); },
         [](AppShell& shell, data::Repo&, test::FakePlatform&) {
             shell.nav()->navigateTab(QStringLiteral("profile"));
             return !shell.nav()->topState().isEmpty();
         }},
        {"the kept description",
         [](AppShell&, data::Repo& repo) {
             // This model is gone when the lambda returns. The text can reach the second model
             // only through the repo they share.
             ui::screens::CreateScreenModel creation;
             creation.setRepo(&repo);
             creation.setText(QStringLiteral("Пробито колесо у дома 5"));
         },
         [](AppShell&, data::Repo& repo, test::FakePlatform&) {
             ui::screens::CreateScreenModel creation;
             creation.setRepo(&repo);
             return !creation.text().isEmpty();
         }},
        {"the picked point",
         [](AppShell&, data::Repo& repo) {
             repo.setPicked(QStringLiteral("home"), {55.8, 37.7});
         },
         [](AppShell&, data::Repo& repo, test::FakePlatform&) { return repo.picked().has_value(); }},
        {"the notifications and their links",
         [](AppShell&, data::Repo& repo) {
             // Emits the repo's signal directly, with no event stream involved; the listener in
             // the fixture turns it into a platform notification.
             model::SseEventDto event;
             event.type = QStringLiteral("dispatch.new");
             event.requestId = 5;
             Q_EMIT repo.eventReceived(event);
         },
         [](AppShell&, data::Repo&, test::FakePlatform& platform) { return !platform.notified.isEmpty(); }},
    };
    const struct {
        const char* name;
        std::function<void()> end;
    } ends[] = {
        {"Выйти", [this] { test::runTask(repo.logout()); }},
        {"a 401",
         [this] {
             // The 401 ends the session from the service's side, so the test waits for the user to
             // vanish. The route is then set to answer for user 2, or the next sign-in could meet
             // the same 401.
             service.route("GET", "/api/me", Answer::json(401, "{}"));
             test::runTask(repo.refreshMe());
             EXPECT_TRUE(runUntil([&] { return !repo.me(); }));
             service.route("GET", "/api/me", Answer::json(200, model::encode(user(2, true, true))));
         }},
    };
    for (const Piece& piece : pieces) {
        for (const auto& end : ends) {
            SCOPED_TRACE(std::string(piece.name) + ", ended by " + end.name);
            signIn(1, QStringLiteral("tA"));
            piece.leave(shell, repo);
            // Without this check a row whose leave did nothing would pass the final expectation.
            ASSERT_TRUE(piece.foundByTheNext(shell, repo, platform)) << "the row sets nothing";
            // The check may have switched tabs or used up the trace, so the shell returns to the
            // map and the trace is left once more.
            shell.nav()->navigateTab(QStringLiteral("map"));
            piece.leave(shell, repo);

            end.end();
            ASSERT_EQ(shell.nav()->current(), u"login");
            signIn(2, QStringLiteral("tB"));
            EXPECT_FALSE(piece.foundByTheNext(shell, repo, platform));
            // Signs user 2 out, so that the next round starts with nobody signed in.
            test::runTask(repo.logout());
        }
    }
}

}  // namespace
