/*
 * Runs the sign-in screen's three ways in and reports the signed-in user. VK and test sign-ins go
 * through `signIn`, which launches the call in the lasting scope, saves the token, sets the
 * repository's user and then awaits the after-login steps. Telegram only opens a page that carries
 * a nonce from the repository. Whichever way is used, this model learns of the user from the
 * repository's change signal, and `handOver` emits `done` only once `start` has been called.
 */
#include "ui/screens/LoginScreenModel.h"

#include <velmora/BuildConfig.h>
#include <QPointer>

#include "api/ApiException.h"
#include "api/VelmoraApi.h"
#include "data/Repo.h"
#include "di/AppDependencies.h"
#include "geo/Text.h"
#include "model/Model.h"
#include "platform/PlatformServices.h"
#include "platform/ServiceAddress.h"
#include "strings/Strings.h"

namespace velmora::ui::screens {

namespace {

QString text(const char* key) { return Strings::get(QString::fromLatin1(key)); }

}  // namespace

LoginScreenModel::LoginScreenModel(data::Repo& repo, async::TaskScope& lasting, QString baseUrl, QObject* parent)
    : QObject(parent), repo_(repo), lasting_(lasting), baseUrl_(std::move(baseUrl)) {
    // The test card's visibility is computed from the repository's version on each read, so a
    // version that arrives after the screen is built must be passed on as a change of that
    // property.
    connect(&repo_, &data::Repo::versionChanged, this, &LoginScreenModel::showTestCardChanged);
    connect(&repo_, &data::Repo::meChanged, this, &LoginScreenModel::handOver);
}

LoginScreenModel::LoginScreenModel(QObject* parent)
    : LoginScreenModel(di::AppDependencies::instance().repo(), di::AppDependencies::instance().entryScope(),
                       platform::serviceBaseUrl(), parent) {}

LoginScreenModel::~LoginScreenModel() = default;

void LoginScreenModel::start() {
    // Set before the hand-over, so a user who is already present is reported at once; one who
    // appears later comes through `meChanged`.
    started_ = true;
    handOver();
}

// Runs on each change of the user: an absent one emits nothing, and a further change with a user
// present emits `done` again.
void LoginScreenModel::handOver() {
    if (started_ && repo_.me())
        Q_EMIT done(QVariant::fromValue(*repo_.me()));
}

QString LoginScreenModel::telegramUrl(const QString& nonce) const {
    return baseUrl_ + QStringLiteral("/auth/telegram/widget?client=") + model::db(repo_.platform().client()) +
           QStringLiteral("&nonce=") + nonce;
}

void LoginScreenModel::signInTelegram() { repo_.platform().loginTelegram(telegramUrl(repo_.beginTelegramSignIn())); }

void LoginScreenModel::signInVk() {
    // The token arrives in a callback that may run after the screen is gone; the guarded pointer
    // then makes it do nothing.
    QPointer<LoginScreenModel> self(this);
    repo_.platform().loginVk([self](std::optional<QString> token) {
        if (!self)
            return;
        if (!token) {
            self->setError(text("login.error"));
            return;
        }
        // The call runs in a task that may outlive this model, so it captures the API pointer, the
        // token and the client kind instead of `self`.
        api::VelmoraApi* api = &self->repo_.api();
        const model::ClientKind client = self->repo_.platform().client();
        self->signIn([api, token = *token, client] { return api->authVkId(token, client); });
    });
}

void LoginScreenModel::submitTest() {
    api::VelmoraApi* api = &repo_.api();
    // Only the captured copies are trimmed; the fields keep what was typed.
    signIn([api, login = geo::text::trim(login_), secret = geo::text::trim(secret_)] {
        return api->authTest(login, secret, model::ClientKind::ANDROID);
    });
}

// The whole sign-in runs in the lasting scope: the hand-over may remove this screen before the
// after-sign-in steps end, and a failure that arrives after that has nowhere to show and is dropped.
void LoginScreenModel::signIn(std::function<QCoro::Task<model::AuthSession>()> call) {
    QPointer<LoginScreenModel> self(this);
    // Used after each wait without a check, so the repository must outlive the tasks of the
    // lasting scope.
    data::Repo* repo = &repo_;
    lasting_.launch([self, repo, call = std::move(call)]() -> QCoro::Task<> {
        try {
            const model::AuthSession session = co_await call();
            if (!session.token) {
                // A session without a token would sign nobody in for the next request.
                if (self)
                    self->setError(text("login.error"));
                co_return;
            }
            // The token is saved before the user is set, because a new user can set off the
            // hand-over and the requests that follow it. From here on only `repo` is touched, as
            // this model may already be gone.
            repo->platform().setSavedToken(session.token);
            repo->setMe(session.user);
            co_await repo->afterLogin();
        } catch (const api::ApiException& failure) {
            if (self)
                self->setError(failure.payload().message);
        } catch (const async::Cancelled&) {
            // Passed on so that the scope sees the task end as cancelled; the handler stands
            // before the general one, which would otherwise be able to take it for a failure.
            throw;
        } catch (const std::exception&) {
            if (self)
                self->setError(QString());
        }
    });
}

void LoginScreenModel::openPrivacy() { repo_.platform().openUrl(baseUrl_ + QStringLiteral("/privacy")); }

void LoginScreenModel::setError(const QString& error) {
    if (error == error_)
        return;
    error_ = error;
    Q_EMIT errorChanged();
}

void LoginScreenModel::setLogin(const QString& login) {
    if (login == login_)
        return;
    login_ = login;
    Q_EMIT loginChanged();
}

void LoginScreenModel::setSecret(const QString& secret) {
    if (secret == secret_)
        return;
    secret_ = secret;
    Q_EMIT secretChanged();
}

// False until the repository has a version, so the card stays hidden while the environment is
// unknown.
bool LoginScreenModel::showTestCard() const { return repo_.version() && repo_.version()->env == u"test"; }

QString LoginScreenModel::appName() const { return text("appName"); }
QString LoginScreenModel::tagline() const { return text("tagline"); }
QString LoginScreenModel::telegramLabel() const { return text("login.telegram"); }
QString LoginScreenModel::vkLabel() const { return text("login.vk"); }
QString LoginScreenModel::testTitle() const { return text("login.test"); }
QString LoginScreenModel::loginLabel() const { return text("login.testLogin"); }
QString LoginScreenModel::secretLabel() const { return text("login.testSecret"); }
QString LoginScreenModel::privacyLabel() const { return text("login.privacy"); }
QString LoginScreenModel::versionLine() const {
    return Strings::format(QStringLiteral("common.version"), QString::fromLatin1(config::kVersion));
}

}  // namespace velmora::ui::screens
