#include "ui/screens/account/LoginScreenModel.h"

#include <velmora/BuildConfig.h>
#include <QPointer>

#include "api/VelmoraApi.h"
#include "data/Repo.h"
#include "model/Model.h"
#include "model/TextRules.h"
#include "platform/PlatformServices.h"
#include "strings/Strings.h"
#include "ui/Session.h"
#include "ui/components/ShownText.h"

namespace velmora::ui::screens {

namespace {

// Long enough that a press aimed at what the question covers lands before it can be answered.
constexpr int kAnswerDelayMs = 1000;
constexpr int kPhoneDigitsShown = 4;

// The phone as the service holds it, every digit but the last few hidden.
QString maskedPhone(const QString& phone) {
    QString masked = phone;
    int digitsLeft = kPhoneDigitsShown;
    for (qsizetype at = masked.size() - 1; at >= 0; --at) {
        if (masked[at].isDigit() && digitsLeft-- <= 0)
            masked[at] = u'•';
    }
    return masked;
}

}  // namespace

LoginScreenModel::LoginScreenModel(QObject* parent) : ScreenModel(parent) {
    setGeneralFailure(Strings::get(QStringLiteral("login.error")));
    answerDelay_.setSingleShot(true);
    answerDelay_.setInterval(kAnswerDelayMs);
    connect(&answerDelay_, &QTimer::timeout, this, &LoginScreenModel::accountAnswerableChanged);
}

LoginScreenModel::~LoginScreenModel() = default;

void LoginScreenModel::attached() {
    connect(&repo(), &data::Repo::versionChanged, this, &LoginScreenModel::showTestCardChanged);
    connect(&repo(), &data::Repo::meChanged, this, &LoginScreenModel::handOver);
    connect(&repo(), &data::Repo::sessionRejectedChanged, this, &LoginScreenModel::sessionNoticeChanged);
    connect(&repo(), &data::Repo::signInToConfirmChanged, this, &LoginScreenModel::questionChanged);
    connect(&repo(), &data::Repo::signInLinkRefused, this,
            [this] { fail(Strings::get(QStringLiteral("login.linkRefused"))); });
    Q_EMIT showTestCardChanged();
    Q_EMIT showVkChanged();
    Q_EMIT sessionNoticeChanged();
    questionChanged();
    // Queued: whoever shows the screen connects to `done` only once the screen is built.
    QMetaObject::invokeMethod(this, &LoginScreenModel::handOver, Qt::QueuedConnection);
}

void LoginScreenModel::handOver() {
    if (repo().me())
        Q_EMIT done(QVariant::fromValue(*repo().me()));
}

QString LoginScreenModel::sessionNotice() const {
    return repoPointer() && repo().sessionRejected() ? Strings::get(QStringLiteral("login.sessionEnded")) : QString();
}

void LoginScreenModel::questionChanged() {
    if (repo().signInToConfirm()) {
        answerDelay_.start();
        accountQuestion_.ask();
    } else {
        answerDelay_.stop();
        accountQuestion_.closeUnless(false);
    }
    Q_EMIT accountTextChanged();
    Q_EMIT accountAnswerableChanged();
}

QString LoginScreenModel::accountText() const {
    const auto account = repoPointer() ? repo().signInToConfirm() : std::nullopt;
    if (!account)
        return QString();
    const QString name = components::shown::line(account->displayName);
    return account->phone && !account->phone->isEmpty()
               ? Strings::format(QStringLiteral("login.confirmAccount"), name,
                                 components::shown::line(maskedPhone(*account->phone)))
               : Strings::format(QStringLiteral("login.confirmAccountNoPhone"), name);
}

bool LoginScreenModel::accountAnswerable() const {
    return repoPointer() && repo().signInToConfirm() && !answerDelay_.isActive();
}

void LoginScreenModel::confirmAccount() {
    if (!accountAnswerable())
        return;
    data::Repo* repo = &this->repo();
    runLasting([repo]() -> QCoro::Task<> { co_await repo->confirmSignIn(); });
}

// A question's dialog reports its dismissal before a confirmation: the decline waits a turn, so a
// confirmation right after it takes the account first.
void LoginScreenModel::declineAccount() {
    QPointer<data::Repo> repo(&this->repo());
    QMetaObject::invokeMethod(
        this,
        [repo] {
            if (repo)
                repo->declineSignIn();
        },
        Qt::QueuedConnection);
}

QString LoginScreenModel::telegramUrl(const QString& nonce) const {
    return session().baseUrl() + QStringLiteral("/auth/telegram/widget?client=") +
           model::db(repo().platform().client()) + QStringLiteral("&nonce=") + nonce;
}

void LoginScreenModel::signInTelegram() { repo().platform().loginTelegram(telegramUrl(repo().beginTelegramSignIn())); }

void LoginScreenModel::signInVk() {
    QPointer<LoginScreenModel> self(this);
    repo().platform().loginVk([self](std::optional<QString> token) {
        if (!self)
            return;
        if (!token) {
            self->fail(QString());
            return;
        }
        api::VelmoraApi* api = &self->repo().api();
        const model::ClientKind client = self->repo().platform().client();
        self->signIn(Action::Vk, [api, token = *token, client] { return api->authVkId(token, client); });
    });
}

void LoginScreenModel::submitTest() {
    api::VelmoraApi* api = &repo().api();
    signIn(Action::Test, [api, login = model::text::trim(login_), secret = model::text::trim(secret_)] {
        return api->authTest(login, secret, model::ClientKind::ANDROID);
    });
}

// The sign-in runs in the lasting scope: the hand-over may remove this screen before the
// after-sign-in steps end, and a failure that arrives after that has nowhere to show. A sign-in
// pressed again while one hangs goes out too; the way's button shows that one is under way.
void LoginScreenModel::signIn(Action way, std::function<QCoro::Task<model::AuthSession>()> call) {
    QPointer<LoginScreenModel> self(this);
    data::Repo* repo = &this->repo();
    runLasting(way, [self, repo, call = std::move(call)]() -> QCoro::Task<> {
        // Started apart from the co_await: GCC destroys a temporary argument of an awaited call twice.
        QCoro::Task<bool> signingIn = repo->signIn(call);
        // A session without a token would sign nobody in for the next request.
        if (!co_await std::move(signingIn) && self)
            self->fail(QString());
    });
}

void LoginScreenModel::openPrivacy() { repo().platform().openUrl(session().baseUrl() + QStringLiteral("/privacy")); }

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

bool LoginScreenModel::showTestCard() const {
    return repoPointer() && repo().version() && repo().version()->env == u"test";
}

bool LoginScreenModel::showVk() const { return repoPointer() && repo().platform().vkIdAvailable(); }

QString LoginScreenModel::appName() const { return Strings::get(QStringLiteral("appName")); }
QString LoginScreenModel::tagline() const { return Strings::get(QStringLiteral("tagline")); }
QString LoginScreenModel::telegramLabel() const { return Strings::get(QStringLiteral("login.telegram")); }
QString LoginScreenModel::vkLabel() const { return Strings::get(QStringLiteral("login.vk")); }
QString LoginScreenModel::testTitle() const { return Strings::get(QStringLiteral("login.test")); }
QString LoginScreenModel::loginLabel() const { return Strings::get(QStringLiteral("login.testLogin")); }
QString LoginScreenModel::secretLabel() const { return Strings::get(QStringLiteral("login.testSecret")); }
QString LoginScreenModel::privacyLabel() const { return Strings::get(QStringLiteral("login.privacy")); }
QString LoginScreenModel::versionLine() const {
    return Strings::format(QStringLiteral("common.version"), QString::fromLatin1(config::kVersion));
}

}  // namespace velmora::ui::screens
