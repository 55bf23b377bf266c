#include "platform/DesktopPlatform.h"
#include "platform/ShareDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace velmora::platform {
namespace {

class NoKeychain final : public SecretStore {
public:
    QCoro::Task<Read> read() override { co_return Read{}; }
    QCoro::Task<bool> write(QString) override { co_return false; }
    QCoro::Task<bool> remove() override { co_return false; }
};

class DesktopPlatformTest : public ::testing::Test {
protected:
    std::unique_ptr<DesktopPlatform> makePlatform() {
        DesktopPlatform::Options options;
        options.service = QUrl(QStringLiteral("http://127.0.0.1:8080"));
        options.secrets = std::make_unique<NoKeychain>();
        options.settingsFile = dir.filePath(QStringLiteral("velmora.ini"));
        options.openExternally = [this](const QUrl& url) {
            opened << url.toString();
            return true;
        };
        return std::make_unique<DesktopPlatform>(std::move(options));
    }

    QTemporaryDir dir;
    QStringList opened;
};

TEST_F(DesktopPlatformTest, HandsOnlyAllowedLinksAndDiallableNumbersToTheDesktop) {
    const auto platform = makePlatform();
    platform->openUrl(QStringLiteral("https://t.me/velmora_helper"));
    platform->openUrl(QStringLiteral("http://evil.example/"));
    platform->openUrl(QStringLiteral("not a url at all"));
    platform->loginTelegram(QStringLiteral("http://127.0.0.1:8080/auth/telegram/widget?client=ios&nonce=n"));
    platform->dial(QStringLiteral("+7 (900) 123-45-67"));
    platform->dial(QStringLiteral("--"));
    EXPECT_EQ(opened, (QStringList{QStringLiteral("https://t.me/velmora_helper"),
                                   QStringLiteral("http://127.0.0.1:8080/auth/telegram/widget?client=ios&nonce=n"),
                                   QStringLiteral("tel:+79001234567")}));
}

TEST_F(DesktopPlatformTest, PendingSignInOutlivesARestartUntilCleared) {
    const PendingSignIn pending{QStringLiteral("k3j5h6g7f8d9s0a1"),
                                QDateTime(QDate(2026, 12, 15), QTime(4, 10, 0, 250), Qt::UTC)};
    makePlatform()->setPendingSignIn(pending);
    EXPECT_EQ(makePlatform()->pendingSignIn(), pending);
    makePlatform()->setPendingSignIn(std::nullopt);
    EXPECT_EQ(makePlatform()->pendingSignIn(), std::nullopt);
}

TEST_F(DesktopPlatformTest, WithoutAKeychainTheSessionStillWorksForThisRun) {
    const auto platform = makePlatform();
    QCoro::waitFor(platform->loadToken());
    platform->setSavedToken(QStringLiteral("session"));
    EXPECT_EQ(platform->savedToken(), QStringLiteral("session"));
    EXPECT_TRUE(platform->tokenInMemoryOnly());
    EXPECT_TRUE(platform->takeMemoryOnlyNotice());
    EXPECT_FALSE(platform->takeMemoryOnlyNotice());
}

TEST_F(DesktopPlatformTest, ServicesMissingHereAnswerEveryCallerWithNothing) {
    const auto platform = makePlatform();
    EXPECT_EQ(platform->client(), model::ClientKind::IOS);
    EXPECT_FALSE(platform->pushAvailable());
    EXPECT_FALSE(platform->speechAvailable());
    EXPECT_EQ(QCoro::waitFor(platform->currentPosition()), std::nullopt);
    EXPECT_EQ(QCoro::waitFor(platform->pushToken()), std::nullopt);

    int vkAnswers = 0;
    platform->loginVk([&](std::optional<QString> token) { vkAnswers += token ? 100 : 1; });
    int photoAnswers = 0;
    platform->pickPhoto([&](std::optional<QByteArray> bytes) { photoAnswers += bytes ? 100 : 1; });
    int results = 0;
    int ends = 0;
    platform->listen([&](const QString&, bool) { ++results; }, [&] { ++ends; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ends > 0; }));
    QTest::qWait(1);
    EXPECT_EQ(vkAnswers, 1);
    EXPECT_EQ(photoAnswers, 1);
    EXPECT_EQ(results, 0);
    EXPECT_EQ(ends, 1);
}

TEST_F(DesktopPlatformTest, ShareShowsTheTextAndLinkAndCopiesThemAsTheShareSheetWould) {
    const auto platform = makePlatform();
    const QString link = QStringLiteral("http://127.0.0.1:8080/r/abc");
    platform->share(link, QStringLiteral("Velmora"));

    ShareDialog* dialog = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<ShareDialog*>(widget); found && found->isVisible()) {
            ASSERT_EQ(dialog, nullptr) << "one dialog per share";
            dialog = found;
        }
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("shareText"))->text(), QStringLiteral("Velmora"));
    EXPECT_EQ(dialog->findChild<QLineEdit*>(QStringLiteral("shareLink"))->text(), link);

    dialog->findChild<QPushButton*>(QStringLiteral("shareCopy"))->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Velmora\n") + link);
    dialog->close();
}

}  // namespace
}  // namespace velmora::platform
