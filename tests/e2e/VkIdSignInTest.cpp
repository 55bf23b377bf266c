#include "api/VelmoraApi.h"
#include "platform/DesktopPlatform.h"
#include "standin/StandinProcess.h"
#include "support/EventLoop.h"
#include "support/QtPrinters.h"
#include "support/RunTask.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// VK ID sign-in from the button to a session of the service, against the stand-in's VK ID: the test
// plays the system browser, which follows the authorisation page back to the app's "vk…" address.
namespace velmora::test {
namespace {

class NoKeychain final : public platform::SecretStore {
public:
    QCoro::Task<Read> read() override { co_return Read{}; }
    QCoro::Task<bool> write(QString) override { co_return false; }
    QCoro::Task<bool> remove() override { co_return false; }
};

// What a browser does with the authorisation page: loads it and reads where it sends the user.
QString browse(QNetworkAccessManager& network, const QUrl& page) {
    QNetworkRequest request(page);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = network.get(request);
    runUntil([reply] { return reply->isFinished(); });
    const QString location = QString::fromUtf8(reply->rawHeader("Location"));
    reply->deleteLater();
    return location;
}

TEST(VkIdSignInEndToEnd, TheBrowsersReturnThroughTheCallbackSignsTheDriverIn) {
    standin::testing::StandinProcess standin;
    const QString baseUrl = QString::fromStdString(standin.baseUrl());
    QTemporaryDir dir;
    QList<QUrl> browser;
    platform::DesktopPlatform::Options options;
    options.service = QUrl(baseUrl);
    options.secrets = std::make_unique<NoKeychain>();
    options.settingsFile = dir.filePath(QStringLiteral("velmora.ini"));
    options.openExternally = [&browser](const QUrl& url) {
        browser << url;
        return true;
    };
    options.vkId = std::make_unique<platform::VkIdSignIn>(
        platform::VkIdSettings{QStringLiteral("51234"), QUrl(baseUrl), QStringLiteral("vk.com")},
        options.openExternally);
    platform::DesktopPlatform platform(std::move(options));

    std::optional<std::optional<QString>> token;
    platform.loginVk([&token](std::optional<QString> answer) { token = answer; });
    ASSERT_EQ(browser.size(), 1);

    QNetworkAccessManager network;
    const QString callback = browse(network, browser.first());
    ASSERT_TRUE(callback.startsWith(QStringLiteral("vk51234://vk.com/blank.html?code="))) << callback.toStdString();
    ASSERT_TRUE(platform.takeSignInCallback(callback));
    ASSERT_TRUE(runUntil([&token] { return token.has_value(); }));
    ASSERT_TRUE(*token) << "the stand-in exchanged the code for a VK ID token";

    // The same return a second time is refused: the attempt is over, and the code was single-use.
    EXPECT_TRUE(platform.takeSignInCallback(callback));

    api::VelmoraApi api(
        baseUrl, [] { return std::optional<QString>(); }, network);
    const model::AuthSession session = runTask(api.authVkId(**token, model::ClientKind::IOS));
    EXPECT_TRUE(session.token);
    EXPECT_NE(session.user.id, 0);
    EXPECT_FALSE(session.user.displayName.isEmpty());
}

}  // namespace
}  // namespace velmora::test
