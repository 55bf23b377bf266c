#include "ui/screens/account/ProfileScreenModel.h"

#include <velmora/BuildConfig.h>
#include <QPointer>
#include <QUrl>

#include <exception>
#include <utility>

#include "api/VelmoraApi.h"
#include "async/Cancelled.h"
#include "data/Repo.h"
#include "platform/ExternalLinks.h"
#include "platform/PlatformServices.h"
#include "strings/Strings.h"
#include "ui/Session.h"
#include "ui/components/FieldText.h"
#include "ui/components/Numbers.h"
#include "ui/components/RequestPresentation.h"
#include "ui/components/ShownRows.h"
#include "ui/screens/account/LocationSectionModel.h"
#include "ui/screens/account/ProSectionModel.h"

namespace velmora::ui::screens {

namespace {

bool askedFor(const model::HistoryItem& item) { return item.role == u"requester"; }

const QString kScrolled = QStringLiteral("scrolled");

HistoryRow historyRow(const model::HistoryItem& item, components::shown::ScreenGlyphs& glyphs) {
    namespace shown = components::shown;
    const model::RequestDto& request = item.request;
    const bool asked = askedFor(item);
    const std::optional<QString>& title = request.aiCard.title;
    return {
        QString::number(request.id), title ? shown::bounded(*title, shown::kLine, glyphs) : QStringLiteral("—"),
        Strings::get(asked ? QStringLiteral("profile.history.requester") : QStringLiteral("profile.history.helper")),
        components::stateLabel(request), components::stateColor(request.state)};
}

}  // namespace

ProfileScreenModel::ProfileScreenModel(QObject* parent) : ScreenModel(parent) {
    loadsOnEntry();
    connect(this, &ScreenModel::loadStateChanged, this, &ProfileScreenModel::historyChanged);
}

// Leaving the page leaves its fields: an unsaved edit goes out as their focus loss sends it. The
// blocks' tasks end before this model's members go.
ProfileScreenModel::~ProfileScreenModel() {
    if (dirty_ && repoPointer() && unsaved())
        send();
    delete pro_;
    delete location_;
}

void ProfileScreenModel::attached() {
    connect(&repo(), &data::Repo::meChanged, this, [this] {
        if (!location_)
            enter();
        follow();
        Q_EMIT userChanged();
        Q_EMIT presentChanged();
    });
    enter();
}

// Everything the screen keeps is taken from the first user it sees.
void ProfileScreenModel::enter() {
    const std::optional<model::Me>& me = repo().me();
    if (!me || location_)
        return;
    name_.value = me->displayName;
    phone_.value = me->phone.value_or(QString());
    notificationsOn_ = repo().platform().notificationsAllowed();
    keychainNotice_ = repo().platform().takeMemoryOnlyNotice();
    location_ = new LocationSectionModel(
        repo(), {[this](const QString& message) { fail(message); }, [this] { showSaved(); }}, this);
    pro_ = new ProSectionModel(repo(), this);
    location_->start(savedState_);
    pro_->start(savedState_);
    reload();
    Q_EMIT fieldsChanged();
    Q_EMIT userChanged();
    Q_EMIT presentChanged();
}

QVariantMap ProfileScreenModel::saveState(qreal scrolled) const {
    if (!location_)
        return savedState_;
    QVariantMap state = location_->saveState();
    state.insert(pro_->saveState());
    state.insert(kScrolled, scrolled);
    return state;
}

qreal ProfileScreenModel::scrolled() const { return savedState_.value(kScrolled).toReal(); }

// A failed load leaves the list as it was; an empty one then says the load failed, not that there
// were no requests.
void ProfileScreenModel::reload() {
    scope().launch([this]() -> QCoro::Task<> {
        QList<model::HistoryItem> items;
        try {
            QCoro::Task<QList<model::HistoryItem>> loading = repo().api().history();
            items = co_await std::move(loading);
        } catch (const std::exception&) {
            setLoadState(LoadState::Failed);
            co_return;
        }
        shownHistory_ = items.first(std::min<qsizetype>(items.size(), kHistoryShown));
        history_ = components::shownRows(shownHistory_, components::ReadFrom::Top, historyRow);
        Q_EMIT historyChanged();
        setLoadState(LoadState::Ready);
    });
}

void ProfileScreenModel::openHistoryEntry(int index) {
    if (index < 0 || index >= shownHistory_.size())
        return;
    // A request the user asked for opens as its requester's view, one they helped with as the helper's.
    const model::HistoryItem& item = shownHistory_[index];
    if (askedFor(item))
        nav().openRequest(item.request.id);
    else
        nav().openHelperView(item.request.id);
}

QString ProfileScreenModel::keychainNotice() const {
    if (!keychainNotice_)
        return QString();
    return Strings::get(repo().platform().tokenStoreLocked() ? QStringLiteral("profile.keychainLocked")
                                                             : QStringLiteral("profile.keychainMissing"));
}

QString ProfileScreenModel::historyEmptyText() const {
    return Strings::get(loadFailed() ? QStringLiteral("profile.history.failed")
                                     : QStringLiteral("profile.history.empty"));
}

void ProfileScreenModel::edit(Field& field, const QString& typed) {
    const QString value = components::field::after(field.value, typed);
    field.typed = field.typed || value != field.value;
    field.value = value;
    dirty_ = true;
    ++edits_;
    Q_EMIT fieldsChanged();
}

void ProfileScreenModel::editName(const QString& name) { edit(name_, name); }
void ProfileScreenModel::editPhone(const QString& phone) { edit(phone_, phone); }

void ProfileScreenModel::fieldLeft() {
    if (dirty_)
        saveProfile();
}

// Compared with the save on its way, if any: the service holds that once it answers.
bool ProfileScreenModel::unsaved() const {
    const std::optional<model::Me>& me = repo().me();
    return me && Fields{name_.value, phone_.value} !=
                     saves_->sending.basis(Fields{me->displayName, me->phone.value_or(QString())});
}

void ProfileScreenModel::follow() {
    const std::optional<model::Me>& me = repo().me();
    if (!me || !location_)
        return;
    bool changed = false;
    for (auto [field, stored] : {std::pair{&name_, me->displayName}, {&phone_, me->phone.value_or(QString())}}) {
        if (!field->typed && field->value != stored) {
            field->value = stored;
            changed = true;
        }
    }
    if (changed)
        Q_EMIT fieldsChanged();
}

void ProfileScreenModel::saveProfile() {
    if (!repo().me())
        return;
    if (!unsaved()) {
        dirty_ = false;
        name_.typed = phone_.typed = false;
        Q_EMIT fieldsChanged();
        return;
    }
    send();
}

// One save at a time, so the service gets the edits in the order they were made: a save asked for
// while one runs waits in the queue that running save takes it from, after success or failure.
void ProfileScreenModel::send() {
    model::MePatch patch;
    patch.displayName = name_.value;
    patch.phone = phone_.value;
    const QueuedSave save{patch, edits_, saves_->sending.start({name_.value, phone_.value})};
    if (isPending(Action::SaveProfile)) {
        saves_->next = save;
        return;
    }
    QPointer<ProfileScreenModel> self(this);
    data::Repo* repo = &this->repo();
    // The account's, queue included: the user may leave right after the edit, and it must not be lost
    // with the screen; the end of the session ends it, so nothing of it reaches the next user.
    runForAccountOnce(Action::SaveProfile, [self, repo, queue = saves_, first = save]() -> QCoro::Task<> {
        for (QueuedSave save = first;;) {
            std::exception_ptr failure;
            try {
                QCoro::Task<model::Me> saving = repo->api().patchMe(save.patch);
                const model::Me saved = co_await std::move(saving);
                queue->sending.end(save.ticket);
                repo->setMe(saved);
                if (self)
                    self->finishSave(save.edits);
            } catch (const async::Cancelled&) {
                queue->sending.end(save.ticket);
                throw;
            } catch (const std::exception&) {
                failure = std::current_exception();
                queue->sending.end(save.ticket);
                if (self)
                    self->keepUnsaved();
            }
            if (!queue->next) {
                if (failure)
                    std::rethrow_exception(failure);
                co_return;
            }
            save = *std::exchange(queue->next, std::nullopt);
        }
    });
}

void ProfileScreenModel::finishSave(quint64 editsSent) {
    // An edit made while the save ran is still unsaved.
    if (editsSent == edits_) {
        dirty_ = false;
        name_.typed = phone_.typed = false;
        follow();
        Q_EMIT fieldsChanged();
    }
    showSaved();
}

void ProfileScreenModel::keepUnsaved() {
    const std::optional<model::Me>& me = repo().me();
    if (!me || !unsaved())
        return;
    name_.typed = name_.typed || name_.value != me->displayName;
    phone_.typed = phone_.typed || phone_.value != me->phone.value_or(QString());
    dirty_ = true;
    Q_EMIT fieldsChanged();
}

// The notice stays for its time from when it first showed; further successes do not prolong it.
void ProfileScreenModel::showSaved() {
    if (saved_)
        return;
    saved_ = true;
    Q_EMIT savedChanged();
    scope().launch([this]() -> QCoro::Task<> {
        QCoro::Task<> waiting = sleep_(kSavedNoticeMs);
        co_await std::move(waiting);
        saved_ = false;
        Q_EMIT savedChanged();
    });
}

void ProfileScreenModel::changeAvatar() {
    pickPhoto(Action::Avatar, [this](QByteArray jpeg) { uploadAvatar(std::move(jpeg)); });
}

void ProfileScreenModel::uploadAvatar(QByteArray jpeg) {
    run(Action::Avatar, [this, jpeg]() -> QCoro::Task<> {
        QCoro::Task<model::Me> uploading = repo().api().putAvatar(jpeg);
        repo().setMe(co_await std::move(uploading));
        showSaved();
    });
}

void ProfileScreenModel::deleteAvatar() {
    run([this]() -> QCoro::Task<> {
        QCoro::Task<model::Me> deleting = repo().api().deleteAvatar();
        repo().setMe(co_await std::move(deleting));
    });
}

void ProfileScreenModel::enableTelegram() {
    run(Action::TelegramLink, [this]() -> QCoro::Task<> {
        QCoro::Task<model::TelegramLinkDto> asking = repo().api().telegramLink();
        const model::TelegramLinkDto link = co_await std::move(asking);
        // A link from the service opens only over https or on the service's own origin; the user who
        // pressed for it learns why nothing opened.
        if (platform::mayOpenExternally(QUrl(link.url, QUrl::StrictMode), QUrl(session().baseUrl())))
            repo().platform().openUrl(link.url);
        else
            fail(Strings::get(QStringLiteral("profile.telegramLinkRefused")));
    });
}

void ProfileScreenModel::enablePush() {
    // The button stays, waiting, until the device is registered: "on" is said once it is.
    run(Action::Push, [this]() -> QCoro::Task<> {
        QCoro::Task<bool> asking = repo().platform().requestNotifications();
        const bool allowed = co_await std::move(asking);
        if (allowed) {
            QCoro::Task<> registering = repo().registerPush();
            co_await std::move(registering);
        }
        notificationsOn_ = allowed;
        Q_EMIT userChanged();
    });
}

void ProfileScreenModel::logout() {
    data::Repo* repo = &this->repo();
    runLasting([repo]() -> QCoro::Task<> {
        QCoro::Task<> leaving = repo->logout();
        co_await std::move(leaving);
    });
}

// Signing out follows only the service's confirmation: an account the service kept stays signed
// in, and the failure shows. Its button waits meanwhile.
void ProfileScreenModel::deleteAccount() {
    delete_->dismiss();
    data::Repo* repo = &this->repo();
    runLastingOnce(Action::DeleteAccount, [repo]() -> QCoro::Task<> {
        QCoro::Task<> deleting = repo->api().deleteMe();
        co_await std::move(deleting);
        QCoro::Task<> leaving = repo->logout();
        co_await std::move(leaving);
    });
}

QString ProfileScreenModel::name() const { return components::field::holding(name_.value); }

QString ProfileScreenModel::phone() const { return components::field::holding(phone_.value); }

QString ProfileScreenModel::displayName() const {
    return present() ? components::shown::line(repo().me()->displayName) : QString();
}

QVariant ProfileScreenModel::avatarUrl() const {
    return present() && repo().me()->avatarUrl ? QVariant(*repo().me()->avatarUrl) : QVariant();
}

QString ProfileScreenModel::avatarButtonLabel() const {
    return Strings::get(avatarDeleteShown() ? QStringLiteral("profile.avatar.change")
                                            : QStringLiteral("profile.avatar.add"));
}

bool ProfileScreenModel::avatarDeleteShown() const { return present() && repo().me()->avatarUrl.has_value(); }

QString ProfileScreenModel::statsLine() const {
    if (!present())
        return {};
    const model::StatsDto& stats = repo().me()->stats;
    const QString rating = stats.rating ? components::fixed(*stats.rating, 1) : QStringLiteral("—");
    return Strings::format(QStringLiteral("profile.stats"), stats.helpedCount, rating);
}

namespace {

model::LinksDto linksOf(const data::Repo& repo) { return repo.me() ? repo.me()->links : model::LinksDto{}; }

}  // namespace

bool ProfileScreenModel::notificationsOk() const {
    const model::LinksDto links = linksOf(repo());
    return links.tgReachable || links.vkReachable;
}

bool ProfileScreenModel::telegramButtonShown() const { return !linksOf(repo()).tgReachable; }

bool ProfileScreenModel::enableVkShown() const {
    const model::LinksDto links = linksOf(repo());
    return links.hasVk && !links.vkReachable;
}

bool ProfileScreenModel::pushOnShown() const { return repo().platform().pushAvailable() && notificationsOn_; }

bool ProfileScreenModel::pushEnableShown() const { return repo().platform().pushAvailable() && !notificationsOn_; }

bool ProfileScreenModel::deviceNotificationsOn() const {
    return !repo().platform().pushAvailable() && notificationsOn_;
}

// The device's own notifications are a channel too: while its service lets the app notify,
// requests nearby do reach the user.
bool ProfileScreenModel::notificationsNone() const {
    return !notificationsOk() && !pushOnShown() && !deviceNotificationsOn();
}

QString ProfileScreenModel::versionLine() const {
    return Strings::format(QStringLiteral("common.version"), QString::fromLatin1(config::kVersion));
}

}  // namespace velmora::ui::screens
