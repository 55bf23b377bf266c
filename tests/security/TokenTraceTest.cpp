// A whole signed-in session over the fake service, with this machine's own device services and
// settings file: afterwards the token is found only where it belongs (the keychain, the bearer
// header), never in a file the client wrote, a line it logged or a URL or body it sent.
#include "api/VelmoraApi.h"
#include "data/Repo.h"
#include "platform/DesktopPlatform.h"
#include "platform/SecretStore.h"
#include "support/EventLoop.h"
#include "support/FakeService.h"
#include "support/RunTask.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace velmora::test {
namespace {

const QString kToken = QStringLiteral("sess-7Hq2Zx9Lw3Rt5Yp8");

// A keychain that keeps what it is given, or one that refuses everything (none on this desktop).
class MemoryKeychain final : public platform::SecretStore {
public:
    explicit MemoryKeychain(bool works) : works_(works) {}
    QCoro::Task<Read> read() override { co_return Read{works_, stored}; }
    QCoro::Task<bool> write(QString value) override {
        if (works_)
            stored = std::move(value);
        co_return works_;
    }
    QCoro::Task<bool> remove() override {
        if (works_)
            stored.reset();
        co_return works_;
    }

    inline static std::optional<QString> stored;

private:
    bool works_;
};

QStringList logged;

void keepLine(QtMsgType, const QMessageLogContext& context, const QString& text) {
    logged << QString::fromUtf8(context.category ? context.category : "") + QStringLiteral(": ") + text;
}

// Every form the token could take on its way out.
QList<QByteArray> tokenForms() {
    const QByteArray raw = kToken.toUtf8();
    return {raw, QUrl::toPercentEncoding(kToken), raw.toBase64(), raw.toBase64(QByteArray::Base64UrlEncoding)};
}

bool holdsToken(QByteArrayView bytes) {
    for (const QByteArray& form : tokenForms())
        if (bytes.contains(form))
            return true;
    return false;
}

class TokenTrace : public testing::TestWithParam<bool> {
protected:
    TokenTrace() {
        // Files of its own, also when the other case runs beside it.
        QCoreApplication::setApplicationName(QStringLiteral("velmora-token-trace-%1").arg(GetParam()));
        QStandardPaths::setTestModeEnabled(true);
        MemoryKeychain::stored.reset();
        serve();
    }

    void TearDown() override {
        qInstallMessageHandler(nullptr);
        QLoggingCategory::setFilterRules(QString());
    }

    void serve() {
        const QByteArray me = R"({"id":1,"displayName":"Ирина"})";
        const QByteArray request =
            R"({"id":7,"state":"open","wave":1,"point":{"lat":55.75,"lon":37.61},"pointIsExact":true,)"
            R"("description":"Не заводится","aiCard":{},"vehicle":{"make":"Lada","model":"Vesta","color":"белый",)"
            R"("plate":"А001АА77"},"requesterName":"Ирина","createdAt":"2026-12-15T03:00:00Z","isMine":false,)"
            R"("isChosenHelper":true})";
        service.route("GET", "/api/version", Answer::json(200, R"({"version":"1","knowledgeHash":"k","env":"test"})"));
        service.route("POST", "/api/auth/exchange",
                      Answer::json(200, R"({"token":")" + kToken.toUtf8() + R"(","user":)" + me + '}'));
        service.route("GET", "/api/me", Answer::json(200, me));
        service.route("GET", "/api/knowledge", Answer::json(500, R"({"error":"internal","message":"Сбой"})"));
        service.route("GET", "/api/requests/active", Answer::json(200, request));
        service.route("GET", "/api/inbox", Answer::json(200, "[]"));
        service.route("PUT", "/api/me/presence", Answer::json(200, me));
        service.route("POST", "/api/requests/7/track", Answer(204));
        service.route("GET", "/api/r/share-1", Answer::json(200, request));
        service.route("POST", "/api/auth/logout", Answer(204));
        service.route("GET", "/api/events",
                      Answer::eventStream().event(R"({"type":"me.updated"})").event("not json", 5).cut());
    }

    std::unique_ptr<platform::DesktopPlatform> makePlatform() {
        platform::DesktopPlatform::Options options = platform::DesktopPlatform::standardOptions();
        options.service = QUrl(service.baseUrl());
        options.secrets = std::make_unique<MemoryKeychain>(GetParam());
        options.openExternally = [this](const QUrl& url) {
            opened << url.toEncoded();
            return true;
        };
        return std::make_unique<platform::DesktopPlatform>(std::move(options));
    }

    // Signs in through the sign-in link, works, restarts the client on its stored token, signs out.
    void runSession() {
        for (int start = 0; start < 2; ++start) {
            auto platform = makePlatform();
            QNetworkAccessManager network;
            api::VelmoraApi api(
                service.baseUrl(), [&] { return platform->savedToken(); }, network,
                api::CallLimits{.wholeRequestMs = 2000, .connectMs = 2000});
            data::Repo repo(api, *platform, data::RepoOptions{.reconnectDelayMs = 20});
            runTask(platform->loadToken());
            runTask(repo.boot());
            if (start == 0) {
                const QString nonce = repo.beginTelegramSignIn();
                runTask(repo.handleDeepLink(QStringLiteral("velmora://auth?code=c1&nonce=") + nonce));
                ASSERT_EQ(platform->savedToken(), kToken);
            }
            runTask(repo.handleDeepLink(QStringLiteral("https://velmora.example/r/share-1")));
            runTask(repo.streamPoint({55.7, 37.6}, 30));
            if (start == 0) {  // the stream was cut once and is back
                ASSERT_TRUE(runUntil([&, seen = eventConnections()] { return eventConnections() >= seen + 1; }));
            }
            if (start == 1) {
                runTask(repo.logout());
                // The service is told in the background, and only of a session there was.
                if (GetParam()) {
                    ASSERT_TRUE(runUntil([&] { return logout() != service.requests().end(); }));
                }
            }
        }
    }

    qsizetype eventConnections() const {
        return std::count_if(service.requests().begin(), service.requests().end(),
                             [](const RecordedRequest& r) { return r.path() == "/api/events"; });
    }

    QList<RecordedRequest>::const_iterator logout() const {
        return std::find_if(service.requests().begin(), service.requests().end(),
                            [](const RecordedRequest& r) { return r.path() == "/api/auth/logout"; });
    }

    FakeService service;
    QList<QByteArray> opened;
};

TEST_P(TokenTrace, TheTokenIsFoundOnlyWhereItBelongs) {
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    qInstallMessageHandler(keepLine);
    runSession();
    qInstallMessageHandler(nullptr);

    // The places it must be: proof that the session used it at all.
    const bool keychain = GetParam();
    bool sentAsBearer = false;
    for (const RecordedRequest& r : service.requests()) {
        SCOPED_TRACE(r.target.toStdString());
        EXPECT_FALSE(holdsToken(r.target));
        EXPECT_FALSE(holdsToken(r.body));
        for (const auto& [name, value] : r.headers) {
            if (name.compare("Authorization", Qt::CaseInsensitive) == 0)
                sentAsBearer |= value == "Bearer " + kToken.toUtf8();
            else
                EXPECT_FALSE(holdsToken(value)) << name.toStdString();
        }
    }
    EXPECT_TRUE(sentAsBearer);
    // With a keychain the restart is signed in on the stored token, and the sign-out ends it at the
    // service; without one the restart is not signed in, and there is no session to end.
    ASSERT_EQ(logout() != service.requests().end(), keychain);
    if (keychain) {
        EXPECT_TRUE(logout()->hasHeader("Authorization"));
    }
    for (const QByteArray& url : opened)
        EXPECT_FALSE(holdsToken(url)) << url.toStdString();

    for (const QString& line : logged)
        EXPECT_FALSE(holdsToken(line.toUtf8())) << line.toStdString();

    QStringList files;
    for (const auto location :
         {QStandardPaths::AppConfigLocation, QStandardPaths::AppDataLocation, QStandardPaths::CacheLocation,
          QStandardPaths::GenericConfigLocation, QStandardPaths::GenericCacheLocation}) {
        QDirIterator found(QStandardPaths::writableLocation(location), QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        while (found.hasNext()) {
            QFile file(found.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;  // gone meanwhile: another test's file
            EXPECT_FALSE(holdsToken(file.readAll())) << file.fileName().toStdString();
            files << file.fileName();
        }
    }
    // The pending sign-in went to the settings file, which was read above with the rest.
    EXPECT_TRUE(files.contains(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                               QStringLiteral("/velmora.ini")));
}

INSTANTIATE_TEST_SUITE_P(Keychains, TokenTrace, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "WithAKeychain" : "WithoutAKeychain"; });

}  // namespace
}  // namespace velmora::test
