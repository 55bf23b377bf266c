/*
 * Carries a screen model's calls from launch to outcome. The run variants differ in the scope that
 * owns the task and in whether a repeat is refused; they all end in `start`, which marks the
 * action, awaits the body, takes the marks back and hands the outcome to `fail` or `succeeded`.
 * The model's own effects begin in `attached`, which waits for the repository and, in QML, for the
 * finished declaration. The load state is either set by the derived model or follows the
 * repository's knowledge.
 */
#include "ui/screens/ScreenModel.h"

#include <QPointer>

#include "api/ApiException.h"
#include "platform/PlatformServices.h"
#include "strings/Strings.h"
#include "ui/Log.h"
#include "ui/Session.h"

namespace velmora::ui::screens {

namespace {

// Stands in when a model has no navigation, so callers of `nav()` need no null check; `back`
// answers false because nothing was left.
class Nowhere : public Navigation {
public:
    void open(Screen) override {}
    void openRequest(qint64, Place) override {}
    void openHelperView(qint64, const std::optional<QString>&) override {}
    void openCreate(bool, Place) override {}
    void openPicker(const QString&, const std::optional<model::LatLon>&) override {}
    bool back() override { return false; }
    void backTo(Screen) override {}
};

}  // namespace

ScreenModel::ScreenModel(QObject* parent)
    : QObject(parent), session_(Session::installed()), error_(Strings::get(QStringLiteral("common.failed"))) {}

// Tasks that unwind from here on must not report into a model that is half gone.
ScreenModel::~ScreenModel() { dying_ = true; }

void ScreenModel::setRepo(data::Repo* repo) {
    // Null is ignored too, so a binding that has no repository yet leaves the place free for a
    // later one.
    if (repo_ || !repo)
        return;
    repo_ = repo;
    Q_EMIT repoChanged();
    // During QML construction other properties may still be unset, so `componentComplete` attaches
    // instead.
    if (!building_)
        attachOnce();
}

void ScreenModel::setNav(Navigation* nav) {
    if (nav == nav_)
        return;
    nav_ = nav;
    Q_EMIT navChanged();
}

Navigation& ScreenModel::nav() const {
    // Also used once the navigation object is destroyed, since `nav_` is a QPointer and turns null
    // by itself.
    static Nowhere nowhere;
    return nav_ ? *nav_ : nowhere;
}

void ScreenModel::classBegin() { building_ = true; }

void ScreenModel::componentComplete() {
    building_ = false;
    if (repo_)
        attachOnce();
}

void ScreenModel::attachOnce() {
    if (attached_)
        return;
    // Set before the call, so `attached()` runs at most once even if something in it leads back
    // here.
    attached_ = true;
    attached();
}

Session& ScreenModel::session() const {
    // Requires a session that was installed when the model was made and still exists.
    Q_ASSERT(session_);
    return *session_;
}

void ScreenModel::run(Body body) { start(scope_, std::move(body)); }

void ScreenModel::run(const ScreenAction& action, Body body) { start(scope_, std::move(body), action); }

void ScreenModel::runLasting(Body body) { start(session().lasting(), std::move(body)); }

void ScreenModel::runLasting(const ScreenAction& action, Body body) {
    start(session().lasting(), std::move(body), action);
}

void ScreenModel::runForAccount(Body body) { start(repo().account().tasks(), std::move(body)); }

bool ScreenModel::runOnce(const ScreenAction& action, Body body) { return startOnce(scope_, action, std::move(body)); }

bool ScreenModel::runLastingOnce(const ScreenAction& action, Body body) {
    return startOnce(session().lasting(), action, std::move(body));
}

bool ScreenModel::runForAccountOnce(const ScreenAction& action, Body body) {
    return startOnce(repo().account().tasks(), action, std::move(body));
}

bool ScreenModel::startOnce(async::TaskScope& in, const ScreenAction& action, Body body) {
    // Equality includes the row: while "Choose 12" is on its way, "Choose 13" still starts.
    if (pending_.contains(action)) {
        qCInfo(uiLog).noquote() << "a screen refuses" << action.name() << "while its first call runs";
        return false;
    }
    start(in, std::move(body), action, true);
    return true;
}

void ScreenModel::start(async::TaskScope& in, Body body, const ScreenAction& action, bool guarded) {
    if (clearErrorOnStart_)
        clearError();
    // The marks go on before the launch, because a task may run to its end inside `launch` and
    // `ended` must find them to remove.
    if (guarded)
        setPending(action, true);
    setWaiting(action, true);
    countRunning(1);
    QPointer<ScreenModel> self(this);
    // `dying_` covers the time between the destructor's body and the end of the QObject base, when
    // the scope cancels its tasks while the QPointer is still set.
    const auto alive = [self] { return self && !self->dying_; };
    in.launch([alive, self, action, guarded, body = std::move(body)]() -> QCoro::Task<> {
        const auto ended = [alive, self, action, guarded] {
            if (!alive())
                return false;
            if (guarded)
                self->setPending(action, false);
            self->setWaiting(action, false);
            self->countRunning(-1);
            return true;
        };
        // No value means success, an empty text a failure shown with the general text, and any
        // other text is shown as it is.
        std::optional<QString> failure;
        try {
            co_await body();
        } catch (const api::ApiException& e) {
            qCWarning(uiLog).noquote() << "a call of a screen failed:" << action.name() << e.status()
                                       << e.payload().error;
            failure = e.payload().message;
        } catch (const async::Cancelled&) {
            // The model may outlive a cancelled task, for example when the account's scope ends
            // under an open screen, so the marks must come off here as well.
            ended();
            throw;
        } catch (const std::exception& e) {
            qCWarning(uiLog).noquote() << "a call of a screen failed:" << action.name() << e.what();
            failure = QString();  // a failure without a message of its own
        }
        // The marks come off before the outcome is reported, so a listener to `failed` finds the
        // action free to start again.
        if (!ended())
            co_return;
        if (failure)
            self->fail(*failure, action);
        else
            self->succeeded(action);
    });
}

void ScreenModel::setPending(const ScreenAction& action, bool on) {
    if (!action.named() || pending_.contains(action) == on)
        return;
    if (on)
        pending_.append(action);
    else
        pending_.removeOne(action);
    Q_EMIT pendingChanged();
}

void ScreenModel::setWaiting(const ScreenAction& action, bool on) {
    if (!action.named())
        return;
    // Duplicates are kept on purpose: two calls of one action add two entries and each end removes
    // one, so `waits` stays true until the last has ended.
    if (on)
        waiting_.append(action);
    else
        waiting_.removeOne(action);
    Q_EMIT waitingChanged();
}

QStringList ScreenModel::waitingRows(const ScreenAction& action) const {
    QStringList rows;
    for (const ScreenAction& waiting : waiting_) {
        // Compares the value and ignores the row of `action`: with "Choose 12" and "Choose 13" on
        // their way, asking for `Choose` gives "12" and "13".
        if (waiting.value() == action.value() && !waiting.row().isEmpty())
            rows << waiting.row();
    }
    return rows;
}

QList<int> ScreenModel::valuesOf(const QList<ScreenAction>& actions) {
    QList<int> values;
    values.reserve(actions.size());
    for (const ScreenAction& action : actions)
        values << action.value();
    return values;
}

void ScreenModel::countRunning(int by) {
    running_ += by;
    Q_EMIT runningChanged();
}

void ScreenModel::fail(const QString& message, const ScreenAction& action) {
    // An unnamed failure replaces the remembered action too, so a late success of the earlier one
    // cannot take back this newer error.
    failedAction_ = action;
    if (error_.fail(message))
        Q_EMIT errorChanged();
    Q_EMIT failed();
}

void ScreenModel::succeeded(const ScreenAction& action) {
    // If one action fails and then another does, a success of the first leaves the second's error
    // standing.
    if (action.named() && action == failedAction_)
        clearError();
}

void ScreenModel::clearError() {
    failedAction_ = {};
    if (error_.clear())
        Q_EMIT errorChanged();
}

void ScreenModel::retry() {
    // A screen that is already `Ready` keeps its content while it reloads.
    if (loadState_ == LoadState::Failed)
        setLoadState(LoadState::Loading);
    if (followsKnowledge_)
        repo().retryKnowledge();
    reload();
}

void ScreenModel::followKnowledge() {
    followsKnowledge_ = true;
    connect(&repo(), &data::Repo::knowledgeChanged, this, &ScreenModel::showKnowledgeState);
    connect(&repo(), &data::Repo::knowledgeFailedChanged, this, &ScreenModel::showKnowledgeState);
    // The knowledge may have arrived or failed before the connections were made, so the state is
    // read once by hand.
    showKnowledgeState();
}

void ScreenModel::showKnowledgeState() {
    // Knowledge that is present wins over the failed flag, so a failure reported beside it does
    // not hide the content.
    if (repo().knowledge())
        setLoadState(LoadState::Ready);
    else
        setLoadState(repo().knowledgeFailed() ? LoadState::Failed : LoadState::Loading);
}

void ScreenModel::setLoadFailed() {
    // From `Ready` nothing changes, so a failed refresh does not replace what is shown.
    if (loadState_ == LoadState::Loading)
        setLoadState(LoadState::Failed);
}

void ScreenModel::setLoadState(LoadState state) {
    if (state == loadState_)
        return;
    loadState_ = state;
    Q_EMIT loadStateChanged();
}

void ScreenModel::pickPhoto(const ScreenAction& action, std::function<void(QByteArray jpeg)> onPhoto) {
    QPointer<ScreenModel> self(this);
    repo().platform().pickPhoto([self, action, onPhoto = std::move(onPhoto)](platform::PickedPhoto picked) {
        if (!self)
            return;
        // A result with neither the unreadable flag nor a photo is passed over without an error.
        if (picked.unreadable)
            self->fail(Strings::get(QStringLiteral("common.photoUnreadable")), action);
        else if (picked.jpeg)
            onPhoto(std::move(*picked.jpeg));
    });
}

}  // namespace velmora::ui::screens
