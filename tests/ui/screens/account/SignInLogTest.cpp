/*
 * Goes through a refused test sign-in, a Telegram sign-in and a shared link with full logging on,
 * then searches the collected log for the secrets that took part. The fixture swaps in a Qt
 * message handler for its lifetime and gathers the lines in a global list, as the handler is a
 * plain function and can carry no state. The log must also hold lines of three categories and the
 * api/r/ call, so a silent log cannot pass.
 */
#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QUrlQuery>

#include "support/EventLoop.h"
#include "support/ScreenHarness.h"
#include "ui/screens/account/LoginScreenModel.h"

using namespace velmora;
using test::Answer;
using ui::screens::LoginScreenModel;

namespace {

QStringList collected;

void collect(QtMsgType, const QMessageLogContext& context, const QString& message) {
    collected << QString::fromUtf8(context.category) + QStringLiteral(": ") + message;
}

// Every category of the client on, as a user asked to send their log would switch them.
class SignInLogTest : public ::testing::Test, protected test::ScreenHarness {
protected:
    SignInLogTest() {
        // The list is global, so it is emptied before the handler goes in; otherwise lines of an
        // earlier test would count here.
        collected.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("velmora.*=true"));
        previous_ = qInstallMessageHandler(collect);
    }
    // The handler is put back before the harness base is destroyed, so what that logs goes to the
    // previous handler.
    ~SignInLogTest() override {
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules(QString());
    }

    QByteArray session(const char* token) {
        model::AuthSession session;
        session.token = QString::fromUtf8(token);
        session.user = user(7, true, true);
        return model::encode(session);
    }

    void open(const QString& uri) { QCoro::waitFor(repo.handleDeepLink(uri)); }

private:
    QtMessageHandler previous_ = nullptr;
};

TEST_F(SignInLogTest, NoTokenSecretCodeOrNonceReachesTheLog) {
    LoginScreenModel screen;
    screen.setRepo(&repo);

    // A test sign-in the service refuses, then a Telegram sign-in: a stray link, then its own.
    service.route("POST", "/api/auth/test", Answer::json(401, R"({"error":"bad","message":"Нет"})"));
    screen.setLogin(QStringLiteral("driver"));
    screen.setSecret(QStringLiteral("secret-of-the-driver"));
    screen.submitTest();
    ASSERT_TRUE(test::runUntil([&] { return !screen.error().isEmpty(); }));

    screen.signInTelegram();
    ASSERT_EQ(platform.openedUrls.size(), 1);
    // The nonce is not known beforehand: it is read from the opened link, and the link that comes
    // back has to carry it.
    const QString nonce = QUrlQuery(QUrl(platform.openedUrls[0])).queryItemValue(QStringLiteral("nonce"));
    ASSERT_FALSE(nonce.isEmpty());
    open(QStringLiteral("velmora://auth?code=code-of-a-stranger&nonce=nonce-of-a-stranger"));
    service.route("POST", "/api/auth/exchange", Answer::json(200, session("token-of-the-session")));
    service.route("GET", "/api/r/share-token-of-a-request", Answer::json(404, "{}"));
    open(QStringLiteral("velmora://auth?code=code-of-the-sign-in&nonce=") + nonce);
    ASSERT_EQ(platform.token, QStringLiteral("token-of-the-session"));
    open(QStringLiteral("https://velmora.example/r/share-token-of-a-request"));
    // The share token counts as kept out only once the call that carries it has been logged.
    ASSERT_TRUE(test::runUntil([&] { return collected.join(u'\n').contains(u"api/r/"); }));

    const QString log = collected.join(u'\n');
    for (const char* category : {"velmora.api", "velmora.data", "velmora.ui"})
        EXPECT_TRUE(log.contains(QString::fromUtf8(category))) << category << "\n" << log.toStdString();
    for (const QString& kept : {QStringLiteral("secret-of-the-driver"), QStringLiteral("code-of-a-stranger"),
                                QStringLiteral("nonce-of-a-stranger"), QStringLiteral("code-of-the-sign-in"), nonce,
                                QStringLiteral("token-of-the-session"), QStringLiteral("share-token-of-a-request")})
        EXPECT_FALSE(log.contains(kept)) << kept.toStdString() << "\n" << log.toStdString();
}

}  // namespace
