#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>

#include <ostream>
#include <string>

#include "ShellWindow.h"
#include "api/VelmoraApi.h"
#include "app/Routes.h"
#include "data/Repo.h"
#include "strings/Strings.h"
#include "support/EventLoop.h"

using namespace velmora;

namespace {

// The link back into the app that the service's Telegram page gives `login`, as a page opened
// elsewhere gives it: without the nonce of the window's own sign-in.
QString signInLinkOf(const test::ShellWindow& phone, const QString& login) {
    QNetworkAccessManager network;
    QUrl page(phone.baseUrl() + QStringLiteral("/auth/telegram/widget"));
    page.setQuery(QStringLiteral("login=%1&secret=%2").arg(login, phone.secret()));
    QNetworkRequest request(page);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    QNetworkReply* reply = network.post(request, QByteArray());
    test::runUntil([reply] { return reply->isFinished(); });
    const QString body = QString::fromUtf8(reply->readAll());
    reply->deleteLater();
    const QRegularExpressionMatch link =
        QRegularExpression(QStringLiteral(R"re(id="app-link" href="([^"]+)")re")).match(body);
    return link.captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

TEST(SignInThroughTheWindow, NewcomerSignsInWithTheTestCardAndLandsOnOnboarding) {
    test::ShellWindow phone;
    ASSERT_TRUE(phone.open());

    ASSERT_TRUE(phone.shown(QStringLiteral("testCard")));
    phone.screenshot(QStringLiteral("login"));
    ASSERT_TRUE(phone.signIn(QStringLiteral("newcomer")));

    ASSERT_TRUE(phone.reached(app::route::ONBOARDING));
    EXPECT_EQ(phone.nav().depth(), 1);
    EXPECT_EQ(phone.repo().me()->displayName, u"Новичок");
    ASSERT_TRUE(test::runUntil([&] { return phone.repo().knowledge().has_value(); }));
    phone.screenshot(QStringLiteral("onboarding"));
    EXPECT_TRUE(test::windowWarnings().isEmpty()) << test::windowWarnings().join(u'\n').toStdString();
}

// The service forgets the session (its restart): the next call's 401 ends it here too, and the
// sign-in screen says why instead of the tabs showing empty lists.
TEST(SignInThroughTheWindow, ASessionTheServiceForgotEndsOnTheSignInScreenThatSaysWhy) {
    test::ShellWindow phone;
    ASSERT_TRUE(phone.open());
    ASSERT_TRUE(phone.signIn(QStringLiteral("driver")));
    ASSERT_TRUE(phone.reached(app::route::MAP));
    ASSERT_FALSE(phone.visible(QStringLiteral("sessionNotice")));

    QCoro::waitFor(phone.api().logout());
    // The user's next call hears of it, unless the events stream did first and the tabs have gone.
    const bool pressed = phone.press(QStringLiteral("tab-inbox"));
    ASSERT_TRUE(phone.reached(app::route::LOGIN)) << (pressed ? "pressed the inbox" : "the inbox tab went");
    ASSERT_TRUE(phone.says(QStringLiteral("sessionNotice"), Strings::get(QStringLiteral("login.sessionEnded"))));
    EXPECT_EQ(phone.platform().savedToken(), std::nullopt);
    phone.screenshot(QStringLiteral("login-session-ended"));

    ASSERT_TRUE(phone.signIn(QStringLiteral("driver")));
    ASSERT_TRUE(phone.reached(app::route::MAP));
}

// While the user's own Telegram sign-in is open, a link from elsewhere names another account: the
// question names it with the phone the service holds for it, masked; its Ок takes no press at first;
// a further link changes nothing and the screen says it was refused; confirmed, that account is in.
TEST(SignInThroughTheWindow, ALinksAccountIsAskedAboutByItsPhoneAndNeverSwappedWhileAsked) {
    test::ShellWindow phone;
    ASSERT_TRUE(phone.open());
    ASSERT_TRUE(phone.press(QStringLiteral("telegram")));
    const QString maria = signInLinkOf(phone, QStringLiteral("helper2"));
    const QString igor = signInLinkOf(phone, QStringLiteral("helper1"));
    ASSERT_TRUE(maria.startsWith(u"velmora://auth?code=")) << maria.toStdString();

    QCoro::waitFor(phone.repo().handleDeepLink(maria));
    const QString question = QStringLiteral("Войти как Мария (телефон +•••••••0003)?");
    ASSERT_TRUE(phone.says(QStringLiteral("confirmText"), question));
    EXPECT_FALSE(phone.item(QStringLiteral("confirmOk"))->isEnabled());

    QCoro::waitFor(phone.repo().handleDeepLink(igor));
    ASSERT_TRUE(phone.says(QStringLiteral("error"), Strings::get(QStringLiteral("login.linkRefused"))));
    EXPECT_TRUE(phone.says(QStringLiteral("confirmText"), question));
    ASSERT_TRUE(phone.settled(QStringLiteral("confirmOk")));
    phone.screenshot(QStringLiteral("login-account-question"));

    ASSERT_TRUE(phone.press(QStringLiteral("confirmOk")));
    ASSERT_TRUE(phone.reached(app::route::MAP));
    EXPECT_EQ(phone.repo().me()->displayName, u"Мария");
}

// The bar takes input as soon as the sign-in hands over, while the home map is still on its way: a
// tab pressed then is the tab the user stays on, with its screen shown, once the sign-in's last steps
// and the map's first showing are past.
struct TabAfterSignIn {
    const char* tab;
    QString route;
    const char* screenItem;
};

void PrintTo(const TabAfterSignIn& c, std::ostream* out) { *out << c.tab; }

class TabPressedDuringSignIn : public ::testing::TestWithParam<TabAfterSignIn> {};

TEST_P(TabPressedDuringSignIn, IsTheTabShown) {
    const TabAfterSignIn& c = GetParam();
    test::ShellWindow phone;
    ASSERT_TRUE(phone.open());
    ASSERT_TRUE(phone.signIn(QStringLiteral("driver")));
    ASSERT_TRUE(phone.press(QString::fromLatin1(c.tab)));
    ASSERT_TRUE(phone.reached(c.route)) << phone.nav().current().toStdString();
    ASSERT_TRUE(phone.shown(QString::fromLatin1(c.screenItem)));
    ASSERT_TRUE(test::runUntil([&] { return phone.repo().events().has_value(); }));
    test::runQueued();
    EXPECT_EQ(phone.nav().current(), c.route);
    EXPECT_TRUE(phone.shown(QString::fromLatin1(c.screenItem)));
}

INSTANTIATE_TEST_SUITE_P(Tabs, TabPressedDuringSignIn,
                         ::testing::Values(TabAfterSignIn{"tab-inbox", app::route::INBOX, "inboxList"},
                                           TabAfterSignIn{"tab-profile", app::route::PROFILE, "profileName"}),
                         [](const auto& info) { return std::string(info.param.tab + 4); });

}  // namespace
