#pragma once

#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QTimer>
#include <QVariant>

#include "ui/components/Question.h"
#include "ui/screens/ScreenModel.h"

namespace velmora::model {
struct AuthSession;
}

namespace velmora::ui::screens {

// The sign-in screen: Telegram through the service's page, VK ID through the device services, and
// the test sign-in while the service reports a test environment. It never navigates: whenever the
// repository's user becomes present it hands that user over through `done`.
class LoginScreenModel : public velmora::ui::screens::ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString appName READ appName CONSTANT)
    Q_PROPERTY(QString tagline READ tagline CONSTANT)
    Q_PROPERTY(QString telegramLabel READ telegramLabel CONSTANT)
    Q_PROPERTY(QString vkLabel READ vkLabel CONSTANT)
    // Only when this build can sign in with VK ID: a button that can only fail is not offered.
    Q_PROPERTY(bool showVk READ showVk NOTIFY showVkChanged)
    Q_PROPERTY(bool showTestCard READ showTestCard NOTIFY showTestCardChanged)
    Q_PROPERTY(QString testTitle READ testTitle CONSTANT)
    Q_PROPERTY(QString loginLabel READ loginLabel CONSTANT)
    Q_PROPERTY(QString secretLabel READ secretLabel CONSTANT)
    Q_PROPERTY(QString login READ login WRITE setLogin NOTIFY loginChanged)
    Q_PROPERTY(QString secret READ secret WRITE setSecret NOTIFY secretChanged)
    Q_PROPERTY(QString privacyLabel READ privacyLabel CONSTANT)
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)
    // Why the user is here again when the service ended their session; empty otherwise.
    Q_PROPERTY(QString sessionNotice READ sessionNotice NOTIFY sessionNoticeChanged)
    // "Войти как Мария (телефон +•••••••4567)?" while a sign-in link's account waits for the user to
    // say it is theirs; empty otherwise. Its name is the account's own choice, so the question names
    // the phone the service holds for it too, all but its last digits hidden.
    Q_PROPERTY(QString accountText READ accountText NOTIFY accountTextChanged)
    // Asked while that account waits, however the user answers.
    Q_PROPERTY(velmora::ui::components::Question* accountQuestion READ accountQuestion CONSTANT)
    // False in the moment after the question appears: a press meant for what was under it (a quick
    // double click, a press a page timed for it) does not say yes.
    Q_PROPERTY(bool accountAnswerable READ accountAnswerable NOTIFY accountAnswerableChanged)

public:
    // The sign-in ways, each waiting while its call to the service is on its way.
    enum class Action { Vk, Test };
    Q_ENUM(Action)

    explicit LoginScreenModel(QObject* parent = nullptr);
    ~LoginScreenModel() override;

    Q_INVOKABLE void signInTelegram();
    Q_INVOKABLE void signInVk();
    Q_INVOKABLE void submitTest();
    Q_INVOKABLE void openPrivacy();
    Q_INVOKABLE void confirmAccount();
    Q_INVOKABLE void declineAccount();

    QString appName() const;
    QString tagline() const;
    QString telegramLabel() const;
    QString vkLabel() const;
    bool showVk() const;
    bool showTestCard() const;
    QString testTitle() const;
    QString loginLabel() const;
    QString secretLabel() const;
    QString login() const { return login_; }
    void setLogin(const QString& login);
    QString secret() const { return secret_; }
    void setSecret(const QString& secret);
    QString privacyLabel() const;
    QString versionLine() const;
    QString sessionNotice() const;
    QString accountText() const;
    components::Question* accountQuestion() { return &accountQuestion_; }
    bool accountAnswerable() const;

    // The Telegram sign-in page this screen opens, for the given nonce.
    QString telegramUrl(const QString& nonce) const;

Q_SIGNALS:
    // Carries the signed-in `model::Me`.
    void done(const QVariant& me);
    void showTestCardChanged();
    void showVkChanged();
    void loginChanged();
    void secretChanged();
    void sessionNoticeChanged();
    void accountTextChanged();
    void accountAnswerableChanged();

protected:
    // The hand-over effect starts here: a user already signed in is handed over at once.
    void attached() override;

private:
    void handOver();
    void signIn(Action way, std::function<QCoro::Task<model::AuthSession>()> call);
    void questionChanged();

    // Runs for the moment after the question appears.
    QTimer answerDelay_;
    components::Question accountQuestion_;

    QString login_;
    QString secret_;
};

}  // namespace velmora::ui::screens
