#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>

#include <functional>

#include <QPointer>

#include "async/TaskScope.h"
#include "data/Repo.h"
#include "ui/Navigation.h"
#include "ui/components/ErrorLine.h"
#include "ui/screens/ActionSet.h"
#include "ui/screens/ScreenAction.h"

namespace velmora::ui {
class Session;
}

namespace velmora::ui::screens {

// The base of every screen model. A screen creates its model in QML and gives it the repository
// from the installed session:
//
//     MyScreenModel { repo: Session.repo; nav: root.nav; requestId: root.requestId }
//
// A model moves the user only through `nav`'s intents, never by handing a route to its QML.
//
// `attached()` runs once the repository is set and, in QML, once every other property given in
// the same declaration is set too; the model's effects (first loads, watchers of the repository)
// start there. A test builds the model in C++, sets its own properties first, then `setRepo`.
//
// Service calls go through `run`, which puts an ApiException's message into `error` (the screen's
// general failure text for a failure without one); cancellation passes through and is never shown.
// Every failure grows `failures`, the same text again included, and the screen's error line comes
// into view each time. Calls run side by side: none is refused because another one is under way,
// and `error` stays until a newer failure replaces it, a later success of the action that failed
// takes it back, or the screen clears it as each call starts. The one guard is per action, for a
// write that creates something: `runOnce` refuses the same action while its first call is on its
// way, and `pending` holds such actions so that only their own buttons hold. `waiting` holds every
// named action on its way, once per call, so that what started it shows that it waits. Both hold
// the values of the model's `Action` enumeration, which its QML asks after by the same names
// (`waiting.has(MyRequestScreenModel.Extend)`); an action on one row waits in `waits()`, for the
// model to show as a flag of the row.
//
// A screen that shows nothing of its own before its first load says so with `loadsOnEntry()`: it
// starts `Loading`, becomes `Ready` once the screen says it has what it shows, and `Failed` when a
// load fails before that; `retry()` shows `Loading` again while the screen's `reload()` runs.
//
// Destruction order: a derived model's members die before this base's task scope cancels the
// tasks still running. A cancelled task never resumes past its wait, so a body that only touches
// members after its `co_await`s is safe. A body that touches the model while unwinding (a guard
// object that resets a member, a handler that catches everything) is not: such a model calls
// `scope().cancel()` first thing in its own destructor.
class ScreenModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    QML_UNCREATABLE("the base of the screen models")
    Q_PROPERTY(velmora::data::Repo* repo READ repoPointer WRITE setRepo NOTIFY repoChanged REQUIRED)
    Q_PROPERTY(velmora::ui::Navigation* nav READ navPointer WRITE setNav NOTIFY navChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(int failures READ failures NOTIFY failed)
    Q_PROPERTY(velmora::ui::screens::ScreenModel::LoadState loadState READ loadState NOTIFY loadStateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadStateChanged)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadStateChanged)
    // The creating writes on their way, by `Action` value.
    Q_PROPERTY(velmora::ui::screens::ActionSet pending READ pendingSet NOTIFY pendingChanged)
    Q_PROPERTY(velmora::ui::screens::ActionSet waiting READ waitingSet NOTIFY waitingChanged)

public:
    enum class LoadState { Ready, Loading, Failed };
    Q_ENUM(LoadState)

    explicit ScreenModel(QObject* parent = nullptr);
    ~ScreenModel() override;

    // Set once: a later repository is refused, since the model's state was read from the first.
    void setRepo(data::Repo* repo);
    data::Repo* repoPointer() const { return repo_; }
    void setNav(Navigation* nav);
    Navigation* navPointer() const { return nav_; }
    QString error() const { return error_.text(); }
    int failures() const { return error_.failures(); }
    LoadState loadState() const { return loadState_; }
    bool loading() const { return loadState_ == LoadState::Loading; }
    bool loadFailed() const { return loadState_ == LoadState::Failed; }
    QList<int> pending() const { return valuesOf(pending_); }
    QList<int> waiting() const { return valuesOf(waiting_); }
    ActionSet pendingSet() const { return {pending()}; }
    ActionSet waitingSet() const { return {waiting()}; }
    // Whether a call of `action`, on its row if it names one, is on its way.
    bool waits(const ScreenAction& action) const { return waiting_.contains(action); }
    // Whether the creating write `action` is on its way, so that a second one would be refused.
    bool isPending(const ScreenAction& action) const { return pending_.contains(action); }
    // The rows whose call of `action` is on its way, once per call.
    QStringList waitingRows(const ScreenAction& action) const;
    // Tasks started through the wrappers and not yet ended; what a screen shows of it is its own.
    int running() const { return running_; }

    void classBegin() override;
    void componentComplete() override;

    // After a failed load: shows the loading state while the screen loads again.
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void repoChanged();
    void navChanged();
    void errorChanged();
    // Each failure shown, also one with the text already on the line.
    void failed();
    void loadStateChanged();
    void pendingChanged();
    void waitingChanged();
    void runningChanged();

protected:
    data::Repo& repo() const { return *repo_; }
    // The back stack; a model shown without one (a fixture, a test) goes nowhere.
    Navigation& nav() const;
    // The session installed when the screen was made, the one its QML reads: its service address and
    // its lasting scope. Another window's session, installed later, is not this screen's.
    Session& session() const;
    async::TaskScope& scope() { return scope_; }

    virtual void attached() {}
    // What `retry()` starts: the screen's load.
    virtual void reload() {}

    using Body = std::function<QCoro::Task<>()>;

    // Runs `body` as a task of this screen, beside whatever else runs. A named action's success
    // takes back the error its own earlier failure left.
    void run(Body body);
    void run(const ScreenAction& action, Body body);
    // The same, but the task belongs to the session's lasting scope and finishes even when the
    // screen goes first; its error reaches the model only while it lives. The body must capture
    // only what outlives the screen (the repository, values), or guard its use of the model.
    void runLasting(Body body);
    void runLasting(const ScreenAction& action, Body body);
    // The same in the signed-in account's scope, which the end of the session cancels.
    void runForAccount(Body body);
    // A write that creates something: false, and nothing started, while `action`'s first call is on
    // its way, so a double tap does not send it twice.
    bool runOnce(const ScreenAction& action, Body body);
    bool runLastingOnce(const ScreenAction& action, Body body);
    bool runForAccountOnce(const ScreenAction& action, Body body);

    // A failure of `action` (or of none named): `message`, or the general failure text without one.
    void fail(const QString& message, const ScreenAction& action = {});
    void succeeded(const ScreenAction& action);
    void clearError();
    // The text a failure without a message of its own shows; set in the constructor.
    void setGeneralFailure(const QString& text) { error_ = components::ErrorLine(text); }
    // Asks the device for a photo; `onPhoto` runs only with one, and only while the screen lives. A
    // chosen file that gave no photo is said on the error line, as a failure of `action`.
    void pickPhoto(const ScreenAction& action, std::function<void(QByteArray jpeg)> onPhoto);

    // Set in the constructor of a screen that loads on entry.
    void loadsOnEntry() { loadState_ = LoadState::Loading; }
    // For a screen that shows nothing without the reference base: its loading state is the base's in
    // the repository, and `retry()` asks the repository for it again. Called in `attached()`.
    void followKnowledge();
    void setLoadState(LoadState state);
    // A load failed: before the screen was ever loaded, it offers a retry.
    void setLoadFailed();
    // For a screen whose error line shows the failure of its latest call: each call clears it as it
    // starts. Set in the constructor.
    void clearErrorOnStart() { clearErrorOnStart_ = true; }

private:
    // `guarded`: the action is refused while its first call runs.
    void start(async::TaskScope& in, Body body, const ScreenAction& action = {}, bool guarded = false);
    bool startOnce(async::TaskScope& in, const ScreenAction& action, Body body);
    void setPending(const ScreenAction& action, bool on);
    void setWaiting(const ScreenAction& action, bool on);
    static QList<int> valuesOf(const QList<ScreenAction>& actions);
    void countRunning(int by);
    void attachOnce();
    void showKnowledgeState();

    data::Repo* repo_ = nullptr;
    QPointer<Navigation> nav_;
    QPointer<Session> session_;
    components::ErrorLine error_;
    ScreenAction failedAction_;  // whose success takes the error back
    LoadState loadState_ = LoadState::Ready;
    QList<ScreenAction> pending_;
    QList<ScreenAction> waiting_;
    int running_ = 0;
    bool clearErrorOnStart_ = false;
    bool followsKnowledge_ = false;
    bool building_ = false;  // inside QML construction: attach on completion
    bool attached_ = false;
    bool dying_ = false;
    async::TaskScope scope_;  // last: its tasks unwind while the members above are alive
};

}  // namespace velmora::ui::screens
