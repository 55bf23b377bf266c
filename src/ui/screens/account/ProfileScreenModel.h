#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <utility>

#include "async/Sleep.h"
#include "model/ProfileBodies.h"
#include "ui/components/OnItsWay.h"
#include "ui/components/Question.h"
#include "ui/screens/ScreenModel.h"
#include "ui/screens/account/HistoryRow.h"

namespace velmora::ui::screens {

class LocationSectionModel;
class ProSectionModel;

// The user's own page: the avatar, name and phone (saved when a field is left), statistics, the
// presence and professional blocks, notification channels, history, sign-out and deletion.
//
// A save that was sent finishes even when the user leaves the screen, an edit made while it runs
// stays unsaved and goes out with the next save, and an edit not yet saved is saved when the screen
// goes, as leaving its field would save it. A field the user has not changed follows the user. Deleting the account
// signs out only once the service has confirmed it.
class ProfileScreenModel : public velmora::ui::screens::ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    // What the screen's saveState() returned when it was last covered.
    Q_PROPERTY(QVariantMap savedState MEMBER savedState_)
    // How far down the page was scrolled when the screen was last covered; read as the page is made.
    Q_PROPERTY(qreal scrolled READ scrolled CONSTANT)
    // False while nobody is signed in: the screen then draws nothing.
    Q_PROPERTY(bool present READ present NOTIFY presentChanged)
    Q_PROPERTY(velmora::ui::screens::LocationSectionModel* location READ location NOTIFY presentChanged)
    Q_PROPERTY(velmora::ui::screens::ProSectionModel* pro READ pro NOTIFY presentChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY userChanged)
    Q_PROPERTY(QVariant avatarUrl READ avatarUrl NOTIFY userChanged)
    Q_PROPERTY(QString avatarButtonLabel READ avatarButtonLabel NOTIFY userChanged)
    Q_PROPERTY(bool avatarDeleteShown READ avatarDeleteShown NOTIFY userChanged)
    Q_PROPERTY(QString statsLine READ statsLine NOTIFY userChanged)
    Q_PROPERTY(QString name READ name NOTIFY fieldsChanged)
    Q_PROPERTY(QString phone READ phone NOTIFY fieldsChanged)
    Q_PROPERTY(bool dirty READ dirty NOTIFY fieldsChanged)
    Q_PROPERTY(bool saved READ saved NOTIFY savedChanged)
    Q_PROPERTY(bool notificationsOk READ notificationsOk NOTIFY userChanged)
    Q_PROPERTY(bool telegramButtonShown READ telegramButtonShown NOTIFY userChanged)
    Q_PROPERTY(bool enableVkShown READ enableVkShown NOTIFY userChanged)
    Q_PROPERTY(bool pushOnShown READ pushOnShown NOTIFY userChanged)
    Q_PROPERTY(bool pushEnableShown READ pushEnableShown NOTIFY userChanged)
    Q_PROPERTY(bool notificationsNone READ notificationsNone NOTIFY userChanged)
    // Where there is no push, the device's own notification service is the channel.
    Q_PROPERTY(bool deviceNotificationsOn READ deviceNotificationsOn NOTIFY userChanged)
    // The first entries of the history.
    Q_PROPERTY(QList<velmora::ui::screens::HistoryRow> history READ history NOTIFY historyChanged)
    // Said once, on the first visit after no keychain kept the sign-in: it lasts until the app closes.
    Q_PROPERTY(QString keychainNotice READ keychainNotice NOTIFY userChanged)
    // What an empty history says: no requests yet, or that the history could not be loaded.
    Q_PROPERTY(QString historyEmptyText READ historyEmptyText NOTIFY historyChanged)
    Q_PROPERTY(velmora::ui::components::Question* deleteQuestion READ deleteQuestion CONSTANT)
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)

public:
    // What the screen runs, as its buttons wait for them; a later success takes back its own failure.
    enum class Action { SaveProfile, Avatar, TelegramLink, Push, DeleteAccount };
    Q_ENUM(Action)

    // The history shows only the latest requests.
    static constexpr int kHistoryShown = 20;
    static constexpr int kSavedNoticeMs = 1500;

    explicit ProfileScreenModel(QObject* parent = nullptr);
    ~ProfileScreenModel() override;

    // How the saved notice waits; a test drives it by hand. Set before the repository.
    void setSleep(async::Sleep sleep) { sleep_ = std::move(sleep); }

    // What to give back when the screen is on top again, with how far down its page is scrolled.
    Q_INVOKABLE QVariantMap saveState(qreal scrolled = 0) const;
    Q_INVOKABLE void editName(const QString& name);
    Q_INVOKABLE void editPhone(const QString& phone);
    // A field lost the focus: an unsaved edit is saved.
    Q_INVOKABLE void fieldLeft();
    Q_INVOKABLE void saveProfile();
    Q_INVOKABLE void changeAvatar();
    Q_INVOKABLE void deleteAvatar();
    Q_INVOKABLE void enableTelegram();
    Q_INVOKABLE void enablePush();
    Q_INVOKABLE void logout();
    Q_INVOKABLE void deleteAccount();
    // Opens the request of the history's entry at `index`.
    Q_INVOKABLE void openHistoryEntry(int index);

    qreal scrolled() const;
    bool present() const { return location_ != nullptr && repoPointer() && repo().me().has_value(); }
    LocationSectionModel* location() const { return location_; }
    ProSectionModel* pro() const { return pro_; }
    QString displayName() const;
    QVariant avatarUrl() const;
    QString avatarButtonLabel() const;
    bool avatarDeleteShown() const;
    QString statsLine() const;
    // What the fields show; the values they stand for are whole.
    QString name() const;
    QString phone() const;
    bool dirty() const { return dirty_; }
    bool saved() const { return saved_; }
    bool notificationsOk() const;
    bool telegramButtonShown() const;
    bool enableVkShown() const;
    bool pushOnShown() const;
    bool pushEnableShown() const;
    bool notificationsNone() const;
    bool deviceNotificationsOn() const;
    QList<HistoryRow> history() const { return history_; }
    QString historyEmptyText() const;
    QString keychainNotice() const;
    components::Question* deleteQuestion() const { return delete_; }
    QString versionLine() const;

Q_SIGNALS:
    void presentChanged();
    void userChanged();
    void fieldsChanged();
    void savedChanged();
    void historyChanged();

protected:
    void attached() override;
    // The history, the one part of the screen that is loaded on entry.
    void reload() override;

private:
    // A field's value to save, and whether the user changed it since it was last saved: a field left
    // alone follows the user as the service holds it, so it never writes back an older text.
    struct Field {
        QString value;
        bool typed = false;
    };

    void enter();
    void edit(Field& field, const QString& typed);
    // The fields the user left alone take the user's values.
    void follow();
    // The fields' values differ from the user's.
    bool unsaved() const;
    void send();
    void finishSave(quint64 editsSent);
    // A save failed: what the fields hold and the user does not is unsaved again.
    void keepUnsaved();
    void showSaved();
    void uploadAvatar(QByteArray jpeg);

    QVariantMap savedState_;
    async::Sleep sleep_ = async::realSleep();
    LocationSectionModel* location_ = nullptr;
    ProSectionModel* pro_ = nullptr;
    Field name_;
    Field phone_;
    bool dirty_ = false;
    quint64 edits_ = 0;  // counts every edit, so a save knows whether it carried the latest one
    // The name and the phone, as a save sends them.
    using Fields = std::pair<QString, QString>;
    struct QueuedSave {
        model::MePatch patch;
        quint64 edits = 0;
        quint64 ticket = 0;  // of `sending`
    };
    struct SaveQueue {
        std::optional<QueuedSave> next;  // only the latest edits wait
        components::OnItsWay<Fields> sending;
    };
    std::shared_ptr<SaveQueue> saves_ = std::make_shared<SaveQueue>();
    bool saved_ = false;
    bool notificationsOn_ = false;
    QList<HistoryRow> history_;
    QList<model::HistoryItem> shownHistory_;
    bool keychainNotice_ = false;
    components::Question* delete_ = new components::Question(this);
};

}  // namespace velmora::ui::screens
