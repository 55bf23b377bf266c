#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariant>

#include "async/TaskScope.h"

namespace velmora::data {
class Repo;
}
namespace velmora::model {
struct AuthSession;
}

namespace velmora::ui::screens {

// The sign-in screen: Telegram through the service's page, VK ID through the device services, and
// the test sign-in while the service reports a test environment. It never navigates: whenever the
// repository's user becomes present it hands that user over through `done`.
class LoginScreenModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString appName READ appName CONSTANT)
    Q_PROPERTY(QString tagline READ tagline CONSTANT)
    Q_PROPERTY(QString telegramLabel READ telegramLabel CONSTANT)
    Q_PROPERTY(QString vkLabel READ vkLabel CONSTANT)
    Q_PROPERTY(bool showTestCard READ showTestCard NOTIFY showTestCardChanged)
    Q_PROPERTY(QString testTitle READ testTitle CONSTANT)
    Q_PROPERTY(QString loginLabel READ loginLabel CONSTANT)
    Q_PROPERTY(QString secretLabel READ secretLabel CONSTANT)
    Q_PROPERTY(QString login READ login WRITE setLogin NOTIFY loginChanged)
    Q_PROPERTY(QString secret READ secret WRITE setSecret NOTIFY secretChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(QString privacyLabel READ privacyLabel CONSTANT)
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)

public:
    // `lasting` outlives the screen: the after-sign-in steps must finish even when the hand-over
    // removes the screen first.
    LoginScreenModel(data::Repo& repo, async::TaskScope& lasting, QString baseUrl, QObject* parent = nullptr);
    // Over the process's composition root and service address.
    explicit LoginScreenModel(QObject* parent = nullptr);
    ~LoginScreenModel() override;

    // The hand-over effect; the host calls it once the screen is shown.
    Q_INVOKABLE void start();

    Q_INVOKABLE void signInTelegram();
    Q_INVOKABLE void signInVk();
    Q_INVOKABLE void submitTest();
    Q_INVOKABLE void openPrivacy();

    QString appName() const;
    QString tagline() const;
    QString telegramLabel() const;
    QString vkLabel() const;
    bool showTestCard() const;
    QString testTitle() const;
    QString loginLabel() const;
    QString secretLabel() const;
    QString login() const { return login_; }
    void setLogin(const QString& login);
    QString secret() const { return secret_; }
    void setSecret(const QString& secret);
    QString error() const { return error_; }
    QString privacyLabel() const;
    QString versionLine() const;

    // The Telegram sign-in page this screen opens, for the given nonce.
    QString telegramUrl(const QString& nonce) const;

Q_SIGNALS:
    // Carries the signed-in `model::Me`.
    void done(const QVariant& me);
    void showTestCardChanged();
    void loginChanged();
    void secretChanged();
    void errorChanged();

private:
    void handOver();
    void setError(const QString& error);
    void signIn(std::function<QCoro::Task<model::AuthSession>()> call);

    data::Repo& repo_;
    async::TaskScope& lasting_;
    QString baseUrl_;
    QString login_;
    QString secret_;
    QString error_;
    bool started_ = false;
    async::TaskScope scope_;  // last: the screen's calls unwind while the rest is alive
};

}  // namespace velmora::ui::screens
